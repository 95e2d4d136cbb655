// The command line for scripts: computes one chart from options, without
// the interactive screens, and writes one report to standard output.
#pragma once

#include <optional>
#include <ostream>

namespace vimora {

// Returns nothing when there are no arguments (the interactive program
// runs), else the exit status: 0 done, 1 output failed, 2 bad options.
std::optional<int> runCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace vimora
