// Probing a desktop display before a window is opened on it. Neither SDL
// nor Xlib limits the time a connection takes, so a display that accepts
// the connection and never answers would hang the program: the probe
// connects by itself and waits for the server's first answer, at most a
// time limit. A stop signal (or Ctrl-C at the terminal) ends the wait with
// InputClosed.
#pragma once

#include <chrono>
#include <string>

namespace vimora {

// How long a display's server may take to answer.
inline constexpr std::chrono::milliseconds displayAnswerLimit{3000};

// The X display named as DISPLAY names it (":0", "unix:0.0", "host:10.0",
// "tcp/host:0"). Returns an empty text when its server answered the
// connection setup within the time limit, or when the name is of a form the
// probe does not read (left to the display library); else why the display
// cannot be used. A local display is tried where libxcb tries it: the
// abstract socket, then the socket file, then TCP.
std::string probeXDisplay(const std::string& display, std::chrono::milliseconds limit = displayAnswerLimit);

// The Wayland display named as WAYLAND_DISPLAY names it: a socket name in
// runtimeFolder (XDG_RUNTIME_DIR) or a socket path. Returns an empty text
// when its compositor answered a sync request within the time limit, else
// why the display cannot be used.
std::string probeWaylandDisplay(const std::string& display, const std::string& runtimeFolder,
                                std::chrono::milliseconds limit = displayAnswerLimit);

}  // namespace vimora
