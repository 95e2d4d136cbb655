// Showing the graphics screen to a user at the real terminal.
#pragma once

#include <string>

namespace vimora {

class TerminalConsole;

// Shows the current graphics screen of the console and waits for a key;
// returns the key.
std::string presentPicture(TerminalConsole& console);

}  // namespace vimora
