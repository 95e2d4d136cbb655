// The system's print spooler (lp), fed a report on its standard input.
#pragma once

#include <string>
#include <vector>

namespace vimora {

// Runs the command without a shell, the text on its standard input, its
// output and errors to /dev/null, and waits for it. Returns an empty text
// when it took the text and exited 0, else what went wrong.
std::string feedPrintSpooler(const std::vector<std::string>& command, const std::string& text);

}  // namespace vimora
