#include <gtest/gtest.h>

#include <set>

#include "chart_fixture.h"
#include "scoring/dignities.h"
#include "scoring/scoring.h"

namespace vimora {
namespace {

TEST(SignDignityTables, DiscordMirrorsHarmonyInTheOppositeSign) {
    for (int planet = 1; planet <= 10; ++planet) {
        for (int sign = 1; sign <= 12; ++sign) {
            EXPECT_EQ(signDiscordIncrement(planet, sign), signHarmonyIncrement(planet, ((sign + 5) % 12) + 1))
                << "planet " << planet << " sign " << sign;
            EXPECT_FALSE(signHarmonyIncrement(planet, sign) != 0 && signDiscordIncrement(planet, sign) != 0);
        }
    }
}

TEST(SignDignityTables, DignitySignsOfEachPlanet) {
    // Signs worth 2 or 3; the signs worth 2 are those the planet rules.
    const std::set<int> dignity[11] = {{},         {1, 5},      {3, 6, 11}, {2, 7, 12}, {1, 8, 10}, {4, 9, 12},
                                       {7, 10, 11}, {3, 11},    {9, 12},    {5, 8},     {2, 4}};
    const std::set<int> ruled[11] = {{}, {5}, {3, 6}, {2, 7}, {1, 8}, {9, 12}, {10, 11}, {11}, {12}, {8}, {4}};
    for (int planet = 1; planet <= 10; ++planet) {
        for (int sign = 1; sign <= 12; ++sign) {
            EXPECT_EQ(isDignitySign(planet, sign), dignity[planet].count(sign) == 1)
                << "planet " << planet << " sign " << sign;
            EXPECT_EQ(signHarmonyIncrement(planet, sign) == 2, ruled[planet].count(sign) == 1)
                << "planet " << planet << " sign " << sign;
        }
    }
}

struct DignityCase {
    int planet;
    double longitude;
    double harmony;
    double discord;
};

TEST(ScoreSignDignities, AddsTheIncrementOfThePlanetsSign) {
    const DignityCase cases[] = {
        {1, 0, 3, 0},     {1, 29.999, 3, 0}, {1, 30, 0, 0},   {10, 45, 3, 0},  {10, 225, 0, 3},
        {2, 315, 3, 0},   {2, 135, 0, 3},    {2, 75, 2, 0},   {2, 165, 2, 0},  {2, 255, 0, 2},
        {2, 345, 0, 2},   {1, 100, 0, 0},    {6, 359.9, 0, 1},
        {1, 360, 0, 0},  // outside [0, 360): no sign, no increment
    };
    for (const DignityCase& c : cases) {
        ChartState state = defaultChart();
        const auto b = static_cast<std::size_t>(c.planet);
        state.bodyLongitude[b] = c.longitude;
        state.bodyHarmony[b] = 1.5;  // what the aspect and reception steps left
        state.bodyDiscord[b] = 0.25;
        scoreSignDignities(state);
        EXPECT_EQ(state.bodyHarmony[b], 1.5 + c.harmony) << "planet " << c.planet << " at " << c.longitude;
        EXPECT_EQ(state.bodyDiscord[b], 0.25 + c.discord) << "planet " << c.planet << " at " << c.longitude;
    }
}

TEST(ScoreSignDignities, OnlyThePlanetsAndAddingAgainDoubles) {
    ChartState state = defaultChart();
    state.bodyLongitude[1] = 10;      // Sun in Aries
    state.bodyLongitude[11] = 10;     // North Node in Aries
    state.bodyLongitude[14] = 10;     // Ascendant in Aries
    scoreSignDignities(state);
    scoreSignDignities(state);
    EXPECT_EQ(state.bodyHarmony[1], 6);
    EXPECT_EQ(state.bodyHarmony[11], 0);
    EXPECT_EQ(state.bodyHarmony[14], 0);
}

}  // namespace
}  // namespace vimora
