#include <gtest/gtest.h>

#include "chart_fixture.h"
#include "scoring/scoring.h"

namespace vimora {
namespace {

struct HousePowerCase {
    const char* name;
    int house;
    double arc;
    double width;
    double expected;
};

class HousePowerCases : public ::testing::TestWithParam<HousePowerCase> {};

TEST_P(HousePowerCases, FallsLinearlyFromTheCuspWithSingleWeights) {
    const HousePowerCase& c = GetParam();
    ChartState state = defaultChart();
    setPlanetHouse(state, 4, c.house);
    state.bodyCuspDistance[4] = c.arc;
    state.houseWidth[static_cast<std::size_t>(c.house)] = c.width;
    HeadlessConsole console;
    scoreHousePower(state, console);
    EXPECT_EQ(state.bodyHousePower[4], c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HousePowerCases,
    ::testing::Values(HousePowerCase{"OnCuspOfHouse1", 1, 0, 30, 15.0},
                      HousePowerCase{"HalfWayThroughHouse7", 7, 15, 30, 13.5},
                      HousePowerCase{"OnCuspOfHouse8", 8, 0, 25, 10.899999618530273},
                      HousePowerCase{"HalfWayThroughHouse8", 8, 15, 30, 10.899999618530273 - 0.8999999761581421 * 0.5},
                      HousePowerCase{"House12TwentyOfForty", 12, 20, 40, 9.300000190734863 - 0.699999988079071 * 0.5},
                      HousePowerCase{"EndOfHouse10", 10, 31, 31, 13.0},
                      // Two equal cusps give a house of no width: its planet
                      // stands on the cusp rather than dividing by zero.
                      HousePowerCase{"HouseOfNoWidth", 5, 0, 0, 7.5}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(HousePower, SingleWeightsShowInTheLastDigits) {
    ChartState state = defaultChart();
    setPlanetHouse(state, 1, 8);
    setPlanetHouse(state, 2, 12);
    state.bodyCuspDistance[1] = 15;
    state.bodyCuspDistance[2] = 20;
    state.houseWidth[8] = 30;
    state.houseWidth[12] = 40;
    HeadlessConsole console;
    scoreHousePower(state, console);
    EXPECT_LT(state.bodyHousePower[1], 10.45);
    EXPECT_GT(state.bodyHousePower[2], 8.95);
}

TEST(HousePower, ListsTenPlanetsInLightCyanThenAnEmptyLine) {
    ChartState state = defaultChart();
    for (int b = 1; b <= 10; ++b) {
        setPlanetHouse(state, b, b);
        state.houseWidth[static_cast<std::size_t>(b)] = 30;
    }
    state.bodyCuspDistance[2] = 15;  // Mercury half-way through house 2: 8.25
    state.bodyLongitude[14] = 123;
    RecordingConsole console;
    scoreHousePower(state, console);

    ASSERT_EQ(console.lines.size(), 11u);
    EXPECT_EQ(console.lines[0], listingRow("House Power for SUN", 50, " 15.00"));
    EXPECT_EQ(console.lines[1], listingRow("House Power for MERCURY", 50, "  8.25"));
    EXPECT_EQ(console.lines[9], listingRow("House Power for MOON", 50, " 15.00"));
    EXPECT_EQ(console.lines[10], "");
    for (int i = 0; i < 10; ++i) EXPECT_EQ(console.colours[static_cast<std::size_t>(i)], 11);
    EXPECT_EQ(console.foreground(), 11);
    EXPECT_EQ(state.bodyHousePower[14], 0.0);
    EXPECT_EQ(state.bodyHousePower[15], 0.0);
}

TEST(HousePower, ListingOffPrintsNothing) {
    ChartState state = defaultChart();
    state.chartSettings[15] = 2;
    RecordingConsole console;
    scoreHousePower(state, console);
    EXPECT_TRUE(console.lines.empty());
}

}  // namespace
}  // namespace vimora
