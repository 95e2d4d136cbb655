#include "core/chart_state.h"

#include <gtest/gtest.h>

namespace vimora {
namespace {

TEST(ChartState, FixedTablesHoldTheirFields) {
    ChartState state;
    initChartState(state);
    ASSERT_EQ(state.bodyNames.size(), 150u);
    EXPECT_EQ(tableField(state.bodyNames, 1, 10), "SUN       ");
    EXPECT_EQ(tableField(state.bodyNames, 11, 10), "NORTH NODE");
    EXPECT_EQ(tableField(state.bodyNames, 12, 10), "SOUTH NODE");
    EXPECT_EQ(tableField(state.bodyNames, 13, 10), "PART OF F.");
    EXPECT_EQ(tableField(state.bodyNames, 15, 10), "MIDHEAVEN ");
    EXPECT_EQ(tableField(state.signCodes, 12, 3), "PIS");
    EXPECT_EQ(tableField(state.houseLabels, 1, 4), "10TH");
    EXPECT_EQ(tableField(state.houseLabels, 12, 4), " 9TH");
    EXPECT_EQ(tableField(state.houseLabels, 13, 4), "    ");
    EXPECT_EQ(tableField(state.monthCodes, 9, 3), "SEP");
    for (int i : {0, 11, 12, 13}) EXPECT_EQ(state.bodyShortName[i], "") << i;
    EXPECT_EQ(state.bodyShortName[10], "MOON");
    EXPECT_EQ(state.bodyShortName[15], "MC ");
}

TEST(ChartState, AspectAnglesAndInitialTexts) {
    ChartState state;
    initChartState(state);
    const int expected[] = {0, 0, 0, 60, 90, 120, 180, 0, 30, 45, 135, 150, 36, 40, 72, 108, 144};
    for (int code = 0; code <= 16; ++code) EXPECT_EQ(state.aspectAngle[code], expected[code]) << code;
    EXPECT_EQ(state.retrogradeMarks, std::string(15, ' '));
    for (int field = 1; field <= 13; ++field) EXPECT_EQ(tableField(state.bodyHouseText, field, 10), std::string(10, ' '));
    EXPECT_EQ(tableField(state.bodyHouseText, 14, 10), "---- -----");
    EXPECT_EQ(tableField(state.bodyHouseText, 15, 10), "---- -----");
    EXPECT_EQ(state.piValue, 3.1415926535);
    EXPECT_EQ(state.namesCapacity, 15);
}

TEST(ChartState, InitStartsFromZero) {
    ChartState state;
    state.bodyLongitude[3] = 12;
    state.personName = "X";
    initChartState(state);
    EXPECT_EQ(state.bodyLongitude[3], 0);
    EXPECT_EQ(state.personName, "");
}

}  // namespace
}  // namespace vimora
