// Probing a desktop display before a window is opened on it. Neither SDL
// nor Xlib limits the time a connection takes, so a display that accepts
// the connection and never answers would hang the program: the probe
// connects by itself and waits for the server's first answer, at most a
// time limit. A stop signal (or Ctrl-C at the terminal) ends the wait with
// InputClosed.
#pragma once

#include <chrono>
#include <string>
#include <utility>

namespace vimora {

// How long a display's server may take to answer.
inline constexpr std::chrono::milliseconds displayAnswerLimit{3000};

// A connection to a display's server, closed when the object goes.
class DisplayConnection {
public:
    DisplayConnection() = default;
    explicit DisplayConnection(int descriptor) : descriptor_(descriptor) {}
    ~DisplayConnection();
    DisplayConnection(DisplayConnection&& other) noexcept { *this = std::move(other); }
    DisplayConnection& operator=(DisplayConnection&& other) noexcept;

    int get() const { return descriptor_; }

private:
    int descriptor_ = -1;
};

struct DisplayProbe {
    // Empty when the server answered within the time limit, or when the
    // display's name is of a form the probe does not read (it is left to the
    // display library); else why the display cannot be used.
    std::string problem;
    // The connection that got the answer. An X server resets when its last
    // client leaves, and a library that connects meanwhile fails: the caller
    // keeps this open until its own connection is made.
    DisplayConnection connection;
};

// The X display named as DISPLAY names it (":0", "unix:0.0", "host:10.0",
// "tcp/host:0"): asked for the connection setup. A local display is tried
// where libxcb tries it: the abstract socket, then the socket file, then TCP.
DisplayProbe probeXDisplay(const std::string& display, std::chrono::milliseconds limit = displayAnswerLimit);

// The Wayland display named as WAYLAND_DISPLAY names it: a socket name in
// runtimeFolder (XDG_RUNTIME_DIR) or a socket path; asked to sync.
DisplayProbe probeWaylandDisplay(const std::string& display, const std::string& runtimeFolder,
                                 std::chrono::milliseconds limit = displayAnswerLimit);

}  // namespace vimora
