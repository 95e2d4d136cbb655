// Starting, awaiting and stopping the programs run from the terminal
// program (the shell, the print spooler).
#pragma once

#include <chrono>
#include <optional>

#include <spawn.h>
#include <sys/types.h>

namespace vimora {

using SteadyClock = std::chrono::steady_clock;

// posix_spawn attributes under which a child starts with every signal at
// its default action and none blocked, whatever this program ignores or
// blocks; with ownGroup, in a process group of its own, so that it can be
// stopped together with whatever it started.
class ChildAttributes {
public:
    explicit ChildAttributes(bool ownGroup);
    ~ChildAttributes();
    ChildAttributes(const ChildAttributes&) = delete;
    ChildAttributes& operator=(const ChildAttributes&) = delete;

    const posix_spawnattr_t* get() const { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

// Waits for the child to end and reaps it; returns its wait status. Returns
// nothing, the child left running, at the deadline, or at once when a stop
// signal has been received and untilStopSignal is set.
std::optional<int> awaitChild(pid_t child, SteadyClock::time_point deadline, bool untilStopSignal);

// Stops a child that leads a process group of its own, with all the group:
// SIGTERM, then SIGKILL when the child has not ended within the grace time;
// the child is reaped.
void stopChildGroup(pid_t child, std::chrono::milliseconds grace);

}  // namespace vimora
