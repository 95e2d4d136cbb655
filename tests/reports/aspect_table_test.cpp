#include <gtest/gtest.h>

#include "reports/aspect_table.h"
#include "reports/report_fixture.h"
#include "reports/reports.h"

namespace vimora {
namespace {

using testing::diskLines;
using testing::RecordingConsole;
using testing::reportOnDisk;

TEST(AspectInLongitude, BandsWithTheDefaultOrbsIncludeBothEnds) {
    ChartState state;
    testing::initReportState(state);
    struct Case {
        double separation;
        int code;
    };
    const Case cases[] = {
        {8.0, 2},   {8.01, 1},  {-8.0, 2},  {355, 2},   {350, 1},   {52, 3},    {68, 3},   {68.01, 1},
        {82, 4},    {98, 4},    {112, 5},   {128, 5},   {172, 6},   {180, 6},   {188, 6},  {28, 8},
        {32, 8},    {41, 9},    {49, 9},    {131, 10},  {139, 10},  {145, 11},  {155, 11}, {20, 1},
    };
    for (const Case c : cases) EXPECT_EQ(aspectInLongitude(state, c.separation), c.code) << c.separation;
}

TEST(AspectInLongitude, WhereWideOrbsOverlapTheLaterTestWins) {
    ChartState state;
    testing::initReportState(state);
    state.chartSettings[7] = 25;   // semi-sextile band 5..55 covers the conjunction band
    EXPECT_EQ(aspectInLongitude(state, 6), 2);
    state.chartSettings[2] = 15;   // sextile band 45..75 covers part of the semi-square band
    EXPECT_EQ(aspectInLongitude(state, 47), 9);
}

class AspectTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::initReportState(state);
        const double longitudes[] = {0, 10, 15, 40, 190, 250, 55, 145, 160, 70, 100, 123, 283, 30, 20, 4};
        for (int body = 1; body <= 15; ++body) state.bodyLongitude[body] = longitudes[body];
        state.bodyDeclination[1] = 12.5;
        state.bodyDeclination[2] = 11.0;
        state.bodyDeclination[3] = 12.0;
        state.bodyDeclination[10] = -12.0;
    }
    ChartState state;
};

const char* const titleLine = "NATAL PLANET ASPECTS TO NATAL PLANETS";
const char* const headerLine = "      MC  Asc  P.F  S.N  N.N  Moo  Plu  Nep  Ura  Sat  Jup  Mar  Ven  Mer  Sun";

TEST_F(AspectTableTest, ScreenGridShowsAspectsLeftAndParallelsRightOfTheDiagonal) {
    RecordingConsole console(1);
    console.printAt(20, 1, 7, "left over from the menu");
    ReportChannel channel(console);
    openReportChannel(channel);
    printAspectTable(state, channel);
    ASSERT_EQ(console.waits.size(), 1u);
    EXPECT_EQ(console.rowText(1), titleLine);
    EXPECT_EQ(console.rowText(2), headerLine);
    EXPECT_EQ(console.rowText(3), "SUN    0  ---  ---   90  120   90   60  150  135   45  120  180   30    0  ***");
    EXPECT_EQ(console.rowText(5), "VEN  ---  ---  ---  120   90   60   30  120  ---  ---  150  150  ***   P    P");
    EXPECT_EQ(console.rowText(12), "MOO   90  ---  ---  180  ---  ***  ---  ---  ---  ---  ---  ---   CP   CP   CP");
    EXPECT_EQ(console.rowText(13), "N.N  120  ---   90  ---  ***  ---  ---  ---  ---  ---  ---  ---  ---  ---  ---");
    EXPECT_EQ(console.rowText(17), "MC   ***  ---  ---  ---  ---  ---  ---  ---  ---  ---  ---  ---  ---  ---  ---");
    EXPECT_EQ(console.rowText(18), "");
    EXPECT_EQ(console.rowText(20), "");

    EXPECT_EQ(console.colourAt(1, 1), 15);
    EXPECT_EQ(console.colourAt(2, 7), 14);
    EXPECT_EQ(console.colourAt(3, 1), 14);    // row label
    EXPECT_EQ(console.colourAt(3, 8), 11);    // conjunction with the Midheaven
    EXPECT_EQ(console.colourAt(3, 11), 8);    // no aspect
    EXPECT_EQ(console.colourAt(3, 52), 3);    // semi-square with Saturn
    EXPECT_EQ(console.colourAt(3, 67), 3);    // semi-sextile with Venus
    EXPECT_EQ(console.colourAt(3, 76), 9);    // diagonal
    EXPECT_EQ(console.colourAt(12, 77), 11);  // contra-parallel
    EXPECT_EQ(console.colourAt(12, 46), 8);   // declinations too far apart
}

TEST_F(AspectTableTest, DiskGetsSeventeenLinesOfEightyColumnsWithoutClearingOrWaiting) {
    HeadlessConsole console;
    console.printAt(20, 1, 7, "left over from the menu");
    const std::vector<std::string> lines = diskLines(reportOnDisk(state, console, printAspectTable));
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[0], titleLine);
    EXPECT_EQ(lines[1], headerLine);
    for (std::size_t i = 2; i < lines.size(); ++i) EXPECT_EQ(lines[i].size(), 80u) << i;
    EXPECT_EQ(lines[2], "SUN    0  ---  ---   90  120   90   60  150  135   45  120  180   30    0  ***  ");
    EXPECT_EQ(console.rowText(20), "left over from the menu");
}

}  // namespace
}  // namespace vimora
