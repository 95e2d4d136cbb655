// The batch form of the command line: vimora --batch FILE [--format jsonl|csv]
// [--fields LIST] [--jobs N].
#pragma once

#include <ostream>

namespace vimora {

// True when the arguments ask for a batch (--batch appears among them).
bool asksForBatch(int argc, char** argv);

// Parses the batch options, reads the file (or standard input for "-") and
// writes the results to standard output; returns the exit status.
int runBatchCommandLine(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace vimora
