// A fake X display for the end-to-end tests: it listens on the abstract
// socket of the first free display number from 500 on, as a server would,
// takes connections and never answers. It prints the display's number and
// then waits until it is killed.
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

int main() {
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    if (listener < 0) return 1;
    for (int number = 500; number < 1500; ++number) {
        const std::string name = "/tmp/.X11-unix/X" + std::to_string(number);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, name.data(), name.size());
        const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        if (bind(listener, reinterpret_cast<const sockaddr*>(&address), size) != 0) continue;
        if (listen(listener, 16) != 0) return 1;
        std::printf("%d\n", number);
        std::fflush(stdout);
        for (;;) pause();
    }
    return 1;
}
