// The system's print spooler (lp), fed a report on its standard input.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace vimora {

// How long a spooler may take to accept a report and exit.
inline constexpr std::chrono::milliseconds spoolerTimeLimit{10000};

// Runs the command without a shell, the text on its standard input, its
// output and errors to /dev/null, and waits for it, at most timeLimit.
// Returns an empty text when it took the text and exited 0, else what went
// wrong; a spooler still running at the time limit is stopped with
// everything it started. A stop signal (or Ctrl-C at the terminal) during
// the wait stops the spooler the same way and throws InputClosed.
std::string feedPrintSpooler(const std::vector<std::string>& command, const std::string& text,
                             std::chrono::milliseconds timeLimit = spoolerTimeLimit);

}  // namespace vimora
