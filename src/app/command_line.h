// The command line for scripts: computes one chart from options, without
// the interactive screens, and writes one report to standard output.
#pragma once

#include <optional>
#include <ostream>

#include "app/program.h"
#include "core/console.h"
#include "devices/psf_font.h"

namespace vimora {

// Returns nothing when the interactive program is to run: no arguments, or
// only options that choose its mode (written to `interactive`). Else the exit
// status: 0 done, 1 output failed or is incomplete (a wheel without the
// fonts of its text), 2 bad options or a date the chosen ephemeris cannot
// compute. The wheels' fonts come from `fonts`.
std::optional<int> runCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err,
                                  ProgramEnvironment& interactive, const FontInstaller& fonts = installConsoleFonts);

}  // namespace vimora
