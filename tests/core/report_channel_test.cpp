#include "core/report_channel.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "core/headless_console.h"

namespace vimora {
namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ReportChannelTest : public ::testing::Test {
protected:
    void SetUp() override { initChartState(state); }
    std::filesystem::path tempFile(const char* name) {
        return std::filesystem::temp_directory_path() / (std::string("vimora_") + name + std::to_string(::getpid()));
    }
    ChartState state;
    HeadlessConsole console;
};

TEST_F(ReportChannelTest, DiskLinesEndWithCarriageReturnLineFeed) {
    const auto path = tempFile("disk");
    ReportChannel channel(console);
    ASSERT_TRUE(channel.open(OutputDestination::disk, path.string()));
    channel.printText("SUN");
    channel.printUsing("##", 5, false);
    channel.printNumber(7.0);
    ASSERT_TRUE(channel.close());
    EXPECT_EQ(readFile(path), "SUN\r\n 5 7 \r\n");
    std::filesystem::remove(path);
}

TEST_F(ReportChannelTest, TabPastTheColumnContinuesOnTheNextLine) {
    std::ostringstream out;
    ReportChannel channel(console);
    channel.openStream(out, "\n");
    channel.printText("Müller", false);
    channel.tab(10);
    channel.printText("X", false);
    channel.tab(5);
    channel.printText("Y");
    EXPECT_EQ(out.str(), "Müller   X\n    Y\n");
}

TEST_F(ReportChannelTest, ScreenTabFollowsTheCursor) {
    ReportChannel channel(console);
    openReportChannel(channel);
    EXPECT_EQ(channel.destination(), OutputDestination::screen);
    EXPECT_EQ(outputDestinationCode(channel.destination()), "S");
    channel.printText("ABCDEF", false);
    channel.tab(3);
    channel.printText("Z");
    EXPECT_EQ(console.rowText(1), "ABCDEF");
    EXPECT_EQ(console.rowText(2), "  Z");
}

TEST_F(ReportChannelTest, UnwritableDiskFileIsReported) {
    ReportChannel channel(console);
    EXPECT_FALSE(channel.open(OutputDestination::disk, "/nonexistent-folder/report.txt"));
    EXPECT_NE(channel.lastProblem().find("/nonexistent-folder/report.txt"), std::string::npos);
    channel.printText("lost quietly");
    EXPECT_TRUE(channel.close());
}

TEST_F(ReportChannelTest, PrinterTextGoesToTheSinkOnCloseAndItsFailureIsReported) {
    std::string printed;
    ReportChannel channel(console, [&printed](const std::string& text) {
        printed = text;
        return std::string();
    });
    ASSERT_TRUE(channel.open(OutputDestination::printer));
    channel.printText("LINE");
    ASSERT_TRUE(channel.close());
    EXPECT_EQ(printed, "LINE\r\n");

    const auto expectNotPrinted = [this](PrinterSink sink) {
        ReportChannel failing(console, std::move(sink));
        ASSERT_TRUE(failing.open(OutputDestination::printer));
        failing.printText("LINE");
        EXPECT_FALSE(failing.close());
        EXPECT_NE(failing.lastProblem().find("not printed"), std::string::npos) << failing.lastProblem();
    };
    expectNotPrinted({});
    expectNotPrinted([](const std::string&) { return std::string("the spooler refused it"); });
}

}  // namespace
}  // namespace vimora
