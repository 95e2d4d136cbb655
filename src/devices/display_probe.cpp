#include "devices/display_probe.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "devices/stop_signals.h"

namespace vimora {

namespace {

using Clock = std::chrono::steady_clock;

// How long one wait lasts before the stop flag is looked at.
constexpr std::chrono::milliseconds lookInterval{50};
constexpr int xTcpPortBase = 6000;

// Waits until the socket is ready for the events or the deadline passes;
// false at the deadline.
bool waitFor(int descriptor, short events, Clock::time_point deadline) {
    for (;;) {
        throwIfStopRequested();
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        struct pollfd ready {descriptor, events, 0};
        if (poll(&ready, 1, static_cast<int>(std::min(left, lookInterval).count())) > 0) return true;
    }
}

enum class Answer { answered, silent, unreachable };

// Connects to the address, sends the request and waits for the first bytes
// of an answer (or the server closing the connection, which is an answer
// too: the display library then fails at once rather than hangs).
Answer ask(const sockaddr* address, socklen_t size, const std::vector<std::uint8_t>& request,
           Clock::time_point deadline, int& failure, DisplayConnection& kept) {
    DisplayConnection connection(socket(address->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (connection.get() < 0) {
        failure = errno;
        return Answer::unreachable;
    }
    while (connect(connection.get(), address, size) != 0) {
        if (errno == EINPROGRESS) {
            if (!waitFor(connection.get(), POLLOUT, deadline)) return Answer::silent;
            int error = 0;
            socklen_t length = sizeof error;
            getsockopt(connection.get(), SOL_SOCKET, SO_ERROR, &error, &length);
            if (error != 0) {
                failure = error;
                return Answer::unreachable;
            }
            break;
        }
        if (errno == EAGAIN) {
            // A full backlog of a local socket: the library's connect would block.
            if (Clock::now() >= deadline) return Answer::silent;
            waitFor(-1, 0, std::min(deadline, Clock::now() + lookInterval));
            continue;
        }
        if (errno != EINTR) {
            failure = errno;
            return Answer::unreachable;
        }
    }
    std::size_t sent = 0;
    while (sent < request.size()) {
        if (!waitFor(connection.get(), POLLOUT, deadline)) return Answer::silent;
        const ssize_t n = send(connection.get(), request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (n < 0) return Answer::answered;
        sent += static_cast<std::size_t>(n);
    }
    if (!waitFor(connection.get(), POLLIN, deadline)) return Answer::silent;
    kept = std::move(connection);
    return Answer::answered;
}

Answer askLocal(const std::string& path, bool abstract, const std::vector<std::uint8_t>& request,
                Clock::time_point deadline, int& failure, DisplayConnection& kept) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    if (path.size() + offset >= sizeof address.sun_path) {
        failure = ENAMETOOLONG;
        return Answer::unreachable;
    }
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
    return ask(reinterpret_cast<const sockaddr*>(&address), size, request, deadline, failure, kept);
}

Answer askTcp(const std::string& host, int port, const std::vector<std::uint8_t>& request,
              Clock::time_point deadline, int& failure, DisplayConnection& kept) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || found == nullptr) {
        failure = EHOSTUNREACH;
        return Answer::unreachable;
    }
    Answer answer = Answer::unreachable;
    for (const addrinfo* each = found; each != nullptr && answer == Answer::unreachable; each = each->ai_next)
        answer = ask(each->ai_addr, each->ai_addrlen, request, deadline, failure, kept);
    freeaddrinfo(found);
    return answer;
}

// A display name's parts, as libxcb reads them.
struct XDisplayName {
    std::string protocol;
    std::string host;
    int number = 0;
};

std::optional<XDisplayName> parseXDisplay(const std::string& display) {
    if (display.empty() || display[0] == '/') return std::nullopt;
    XDisplayName name;
    std::string rest = display;
    const std::size_t colon = rest.rfind(':');
    if (colon == std::string::npos) return std::nullopt;
    if (const std::size_t slash = rest.find('/'); slash != std::string::npos && slash < colon) {
        name.protocol = rest.substr(0, slash);
        rest = rest.substr(slash + 1);
    }
    const std::size_t last = rest.rfind(':');
    name.host = rest.substr(0, last);
    if (!name.host.empty() && name.host.back() == ':') return std::nullopt;  // DECnet
    if (name.host.size() >= 2 && name.host.front() == '[' && name.host.back() == ']')
        name.host = name.host.substr(1, name.host.size() - 2);
    const std::string number = rest.substr(last + 1, rest.find('.', last + 1) - last - 1);
    if (number.empty() || number.size() > 5 || !std::all_of(number.begin(), number.end(), [](char c) {
            return c >= '0' && c <= '9';
        }))
        return std::nullopt;
    name.number = std::stoi(number);
    return name;
}

std::string limitText(std::chrono::milliseconds limit) {
    const long long count = limit.count();
    if (count % 1000 == 0 && count >= 2000) return std::to_string(count / 1000) + " seconds";
    return std::to_string(count) + " milliseconds";
}

std::string verdict(Answer answer, const std::string& what, int failure, std::chrono::milliseconds limit) {
    switch (answer) {
    case Answer::answered: return std::string();
    case Answer::silent: return what + " did not answer within " + limitText(limit);
    case Answer::unreachable: break;
    }
    return what + " cannot be reached: " + std::strerror(failure);
}

}  // namespace

DisplayConnection::~DisplayConnection() {
    if (descriptor_ >= 0) close(descriptor_);
}

DisplayConnection& DisplayConnection::operator=(DisplayConnection&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

DisplayProbe probeXDisplay(const std::string& display, std::chrono::milliseconds limit) {
    DisplayProbe probe;
    const std::optional<XDisplayName> name = parseXDisplay(display);
    if (!name) return probe;
    // The connection setup: little-endian byte order, protocol 11.0, no
    // authorization; any reply, even a refusal, shows the server answers.
    const std::vector<std::uint8_t> setup{'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const InterruptKeysAsSignals interruptKeys;
    const auto deadline = Clock::now() + limit;
    int failure = ECONNREFUSED;
    const bool local = name->protocol == "unix" || name->host.empty() || name->host == "unix";
    Answer answer = Answer::unreachable;
    if (local) {
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(name->number);
        answer = askLocal(path, true, setup, deadline, failure, probe.connection);
        if (answer == Answer::unreachable && (failure == ENOENT || failure == ECONNREFUSED))
            answer = askLocal(path, false, setup, deadline, failure, probe.connection);
    }
    if (!local || (answer == Answer::unreachable && name->protocol.empty() && name->host.empty()))
        answer = askTcp(name->host.empty() ? "localhost" : name->host, xTcpPortBase + name->number, setup, deadline,
                        failure, probe.connection);
    probe.problem = verdict(answer, "the display " + display, failure, limit);
    return probe;
}

DisplayProbe probeWaylandDisplay(const std::string& display, const std::string& runtimeFolder,
                                 std::chrono::milliseconds limit) {
    DisplayProbe probe;
    if (display.empty()) return probe;
    if (display[0] != '/' && runtimeFolder.empty()) {
        probe.problem = "the Wayland display " + display + " has no XDG_RUNTIME_DIR";
        return probe;
    }
    const std::string path = display[0] == '/' ? display : runtimeFolder + "/" + display;
    // wl_display (object 1) sync (opcode 0, 12 bytes) with the new callback
    // object 2, in the host's byte order; the compositor answers with the
    // callback's done event.
    const std::uint32_t words[3] = {1, (12u << 16) | 0u, 2};
    std::vector<std::uint8_t> sync(sizeof words);
    std::memcpy(sync.data(), words, sizeof words);
    const InterruptKeysAsSignals interruptKeys;
    int failure = ECONNREFUSED;
    const Answer answer = askLocal(path, false, sync, Clock::now() + limit, failure, probe.connection);
    probe.problem = verdict(answer, "the Wayland display " + display, failure, limit);
    return probe;
}

}  // namespace vimora
