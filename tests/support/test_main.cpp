// The entry of every test program. SIGPIPE is ignored from the start, as the
// program ignores it: a write to a reader that has gone (a spooler that
// exited) fails with EPIPE, which the code under test reports, instead of
// ending the whole test program.
#include <csignal>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
