#include "core/report_channel.h"

#include <sstream>

#include <gtest/gtest.h>

#include "core/headless_console.h"
#include "support/temp_dir.h"

namespace vimora {
namespace {

class ReportChannelTest : public ::testing::Test {
protected:
    void SetUp() override { initChartState(state); }
    ChartState state;
    HeadlessConsole console;
};

TEST_F(ReportChannelTest, DiskLinesEndWithCarriageReturnLineFeed) {
    const testing::TempDir dir;
    ReportChannel channel(console);
    ASSERT_TRUE(channel.open(OutputDestination::disk, dir.file("disk.txt")));
    channel.printText("SUN");
    channel.printUsing("##", 5, false);
    channel.printNumber(7.0);
    ASSERT_TRUE(channel.close());
    EXPECT_EQ(dir.read("disk.txt"), "SUN\r\n 5 7 \r\n");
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

TEST_F(ReportChannelTest, TabsCountWideLettersAsTwoColumnsOnScreenAndOnDisk) {
    std::ostringstream out;
    ReportChannel disk(console);
    disk.openStream(out, "\n");
    disk.printText("山田太郎", false);
    disk.tab(12);
    disk.printText("02 SEP 1990");
    EXPECT_EQ(out.str(), "山田太郎   02 SEP 1990\n");

    ReportChannel screen(console);
    openReportChannel(screen);
    screen.printText("山田太郎", false);
    screen.tab(12);
    screen.printText("02 SEP 1990");
    EXPECT_EQ(console.find("02 SEP 1990"), std::make_pair(1, 12));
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
    EXPECT_EQ(channel.lastProblem(),
              "The file /nonexistent-folder/report.txt could not be written: No such file or directory.");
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
