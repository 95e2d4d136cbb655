#include "platform/picture_display.h"

#include "platform/terminal_console.h"

namespace vimora {

std::string presentPicture(TerminalConsole& console) { return console.readKey(); }

}  // namespace vimora
