#include "devices/display_probe.h"

#include <chrono>
#include <cstddef>
#include <cstring>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace vimora {
namespace {

using namespace std::chrono_literals;

constexpr auto shortLimit = 200ms;

// A listening socket that plays a display's server: it never answers, or
// answers the first connection with eight bytes, as an X server's setup
// reply or a Wayland compositor's event starts.
class FakeServer {
public:
    ~FakeServer() {
        if (answerer_.joinable()) answerer_.join();
        if (socket_ >= 0) close(socket_);
    }

    // The abstract socket of the first free X display number from `from`.
    int listenAsXDisplay(int from) {
        for (int number = from; number < from + 500; ++number) {
            const std::string name = "/tmp/.X11-unix/X" + std::to_string(number);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path + 1, name.data(), name.size());
            if (listenOn(AF_UNIX, &address, static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size())))
                return number;
        }
        return -1;
    }

    // The TCP port of the first free X display number from `from` on the
    // loopback address.
    int listenAsTcpXDisplay(int from) {
        for (int number = from; number < from + 500; ++number) {
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<std::uint16_t>(6000 + number));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (listenOn(AF_INET, &address, sizeof address)) return number;
        }
        return -1;
    }

    bool listenAtPath(const std::string& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        return listenOn(AF_UNIX, &address, sizeof address);
    }

    void answerFirstConnection() {
        answerer_ = std::thread([descriptor = socket_] {
            const int connection = accept(descriptor, nullptr, nullptr);
            if (connection < 0) return;
            char request[12];
            if (read(connection, request, sizeof request) > 0) {
                const char reply[8] = {1, 0, 11, 0, 0, 0, 0, 0};
                ssize_t ignored = write(connection, reply, sizeof reply);
                (void)ignored;
            }
            close(connection);
        });
    }

private:
    template <typename Address>
    bool listenOn(int family, const Address* address, socklen_t size) {
        if (socket_ < 0) socket_ = socket(family, SOCK_STREAM, 0);
        return bind(socket_, reinterpret_cast<const sockaddr*>(address), size) == 0 && listen(socket_, 4) == 0;
    }

    int socket_ = -1;
    std::thread answerer_;
};

// A display number with nothing listening: bound by no one at the time asked.
int freeXDisplay() {
    FakeServer probe;
    return probe.listenAsXDisplay(1200);
}

TEST(DisplayProbe, XDisplayIsUsableOnlyWhenItsServerAnswers) {
    FakeServer silent;
    const int silentNumber = silent.listenAsXDisplay(900);
    FakeServer answering;
    const int answeringNumber = answering.listenAsXDisplay(900);
    answering.answerFirstConnection();
    FakeServer silentTcp;
    const int silentTcpNumber = silentTcp.listenAsTcpXDisplay(900);
    ASSERT_GE(silentNumber, 0);
    ASSERT_GE(answeringNumber, 0);
    ASSERT_GE(silentTcpNumber, 0);
    const int unusedNumber = freeXDisplay();

    const std::string silentName = ":" + std::to_string(silentNumber);
    EXPECT_EQ(probeXDisplay(silentName, shortLimit).problem,
              "the display " + silentName + " did not answer within 200 milliseconds");
    const DisplayProbe answered = probeXDisplay("unix:" + std::to_string(answeringNumber) + ".0", shortLimit);
    EXPECT_EQ(answered.problem, "");
    EXPECT_GE(answered.connection.get(), 0) << "the answering connection is kept for the caller";
    const std::string tcpName = "127.0.0.1:" + std::to_string(silentTcpNumber);
    EXPECT_EQ(probeXDisplay(tcpName, shortLimit).problem, "the display " + tcpName + " did not answer within 200 milliseconds");
    EXPECT_NE(probeXDisplay("unix/:" + std::to_string(unusedNumber), shortLimit).problem.find("cannot be reached"),
              std::string::npos);
}

TEST(DisplayProbe, NamesOfOtherFormsAreLeftToTheDisplayLibrary) {
    for (const char* name : {"", "/tmp/launch-abc/org.xquartz:0", "host::0", ":x", "unix", ":123456"})
        EXPECT_EQ(probeXDisplay(name, shortLimit).problem, "") << name;
}

TEST(DisplayProbe, WaylandDisplayIsUsableOnlyWhenItsCompositorAnswers) {
    const testing::TempDir runtime;
    FakeServer silent;
    ASSERT_TRUE(silent.listenAtPath(runtime.file("silent-0")));
    FakeServer answering;
    ASSERT_TRUE(answering.listenAtPath(runtime.file("answering-0")));
    answering.answerFirstConnection();
    const std::string folder = runtime.path().string();

    EXPECT_EQ(probeWaylandDisplay("silent-0", folder, shortLimit).problem,
              "the Wayland display silent-0 did not answer within 200 milliseconds");
    EXPECT_EQ(probeWaylandDisplay(runtime.file("answering-0"), "", shortLimit).problem, "");
    EXPECT_NE(probeWaylandDisplay("missing-0", folder, shortLimit).problem.find("cannot be reached"), std::string::npos);
    EXPECT_EQ(probeWaylandDisplay("wayland-0", "", shortLimit).problem, "the Wayland display wayland-0 has no XDG_RUNTIME_DIR");
}

}  // namespace
}  // namespace vimora
