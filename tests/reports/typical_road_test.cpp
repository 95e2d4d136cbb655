// The typical road: the birth data of 02 SEP 1990, 2.45 P.M., zone 5, 74.20
// west, 41.52 north as the entry form leaves them, the whole computation, then
// each report as written to disk.
#include <gtest/gtest.h>

#include "app/program.h"
#include "reports/report_fixture.h"
#include "reports/reports.h"
#include "support/typical_road.h"

namespace vimora {
namespace {

using testing::diskLines;
using testing::reportOnDisk;

class TypicalRoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::initReportState(state);
        state.personName = "JOHN DOE";
        testing::enterTypicalRoad(state);
        runChartComputation(state, console);
    }
    ChartState state;
    HeadlessConsole console;
};

TEST_F(TypicalRoadTest, NatalReportShowsTheComputedChart) {
    const std::vector<std::string> lines = diskLines(reportOnDisk(state, console, printNatalReport));
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[0], "JOHN DOE                           02 SEP 1990                    GMT = 7.45 PM");
    EXPECT_EQ(lines[1], " 2.45 P.M.                         41.52 NORTH                       74.20 WEST");
    EXPECT_EQ(lines[3], "HOUSE CUSPS - Placidus");
    EXPECT_EQ(lines[10].substr(3, 3), "VIR");
    EXPECT_EQ(lines[10].substr(12, 3), "SUN");
    // The Ascendant and Midheaven lines repeat the cusps of the 1st and 10th.
    EXPECT_EQ(lines[20].substr(0, 9), lines[5].substr(14, 9));
    EXPECT_EQ(lines[20].substr(12, 9), "ASCENDANT");
    EXPECT_EQ(lines[21].substr(0, 9), lines[4].substr(14, 9));
    EXPECT_EQ(lines[21].substr(12, 9), "MIDHEAVEN");
    for (int i = 10; i <= 19; ++i) EXPECT_NE(lines[std::size_t(i)].find(" HOUSE)"), std::string::npos) << i;
}

TEST_F(TypicalRoadTest, AspectTableAndVimoraReportAreComplete) {
    const std::vector<std::string> aspects = diskLines(reportOnDisk(state, console, printAspectTable));
    ASSERT_EQ(aspects.size(), 17u);
    for (std::size_t i = 2; i < aspects.size(); ++i) EXPECT_EQ(aspects[i].size(), 80u) << i;

    const std::string vimora = reportOnDisk(state, console, printVimoraReport);
    EXPECT_EQ(diskLines(vimora).size(), 115u);
    EXPECT_EQ(vimora.find("nan"), std::string::npos);
    EXPECT_EQ(vimora.find('%'), std::string::npos);
}

}  // namespace
}  // namespace vimora
