// What `vimora --version` prints.
#pragma once

#include <string>

namespace vimora {

// The program's name and version, its git revision when it was built from a
// checkout, and one line for each library whose version changes an output.
// Lines end in a line feed except the last.
std::string versionText();

}  // namespace vimora
