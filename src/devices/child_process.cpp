#include "devices/child_process.h"

#include <algorithm>
#include <cerrno>
#include <csignal>

#include <poll.h>
#include <sys/wait.h>

#include "devices/stop_signals.h"

namespace vimora {

namespace {

// How often a wait looks at the child; a signal ends each look early.
constexpr std::chrono::milliseconds lookInterval{10};

void pause(SteadyClock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
    poll(nullptr, 0, static_cast<int>(std::clamp(left, std::chrono::milliseconds{1}, lookInterval).count()));
}

bool hasEnded(pid_t child) {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == child;
}

}  // namespace

ChildAttributes::ChildAttributes(bool ownGroup) {
    posix_spawnattr_init(&attributes_);
    sigset_t every;
    sigfillset(&every);
    posix_spawnattr_setsigdefault(&attributes_, &every);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes_, &none);
    short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
    if (ownGroup) {
        posix_spawnattr_setpgroup(&attributes_, 0);
        flags |= POSIX_SPAWN_SETPGROUP;
    }
    posix_spawnattr_setflags(&attributes_, flags);
}

ChildAttributes::~ChildAttributes() { posix_spawnattr_destroy(&attributes_); }

std::optional<int> awaitChild(pid_t child, SteadyClock::time_point deadline, bool untilStopSignal) {
    for (;;) {
        int status = 0;
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child) return status;
        if (ended < 0 && errno != EINTR) return -1;  // not a normal exit
        if (untilStopSignal && stopSignalReceived() != 0) return std::nullopt;
        if (SteadyClock::now() >= deadline) return std::nullopt;
        pause(deadline);
    }
}

void stopChildGroup(pid_t child, std::chrono::milliseconds grace) {
    kill(-child, SIGTERM);
    kill(-child, SIGCONT);
    const auto deadline = SteadyClock::now() + grace;
    while (!hasEnded(child) && SteadyClock::now() < deadline) pause(deadline);
    // The ended child still holds its number, so the group's number names
    // no one else yet.
    kill(-child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace vimora
