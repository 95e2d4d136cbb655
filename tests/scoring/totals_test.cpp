#include <gtest/gtest.h>

#include <array>
#include <numeric>

#include "chart_fixture.h"
#include "scoring/scoring.h"

namespace vimora {
namespace {

using Cusps = std::array<double, 12>;  // cusps of houses 1 to 12

// Cusps of houses 12, 1 and 2 show an intercepted Taurus and Gemini in house 1.
constexpr Cusps interceptingCusps = {25, 95, 120, 125, 150, 180, 205, 275, 300, 305, 330, 10};
// House 12 runs from 20 Pisces to 10 Taurus across the start of the zodiac.
constexpr Cusps wrappingCusps = {40, 70, 100, 130, 160, 190, 220, 250, 280, 310, 330, 350};

void setCusps(ChartState& state, const Cusps& cusps) {
    for (std::size_t h = 1; h <= 12; ++h) state.cuspByHouse[h] = cusps[h - 1];
}

// Each planet's power a distinct power of two (Sun 1, Mercury 2, ..., Moon
// 512), harmony the same and discord twice that, so each ruler share can be
// told apart; all planets stand in house 6.
ChartState rulerChart(const Cusps& cusps) {
    ChartState state = defaultChart();
    setCusps(state, cusps);
    for (int b = 1; b <= 10; ++b) {
        const auto i = static_cast<std::size_t>(b);
        state.bodyPower[i] = double(1 << (b - 1));
        state.bodyHarmony[i] = state.bodyPower[i];
        state.bodyDiscord[i] = 2 * state.bodyPower[i];
        setPlanetHouse(state, b, 6);
    }
    return state;
}

TEST(SumBodyPower, HousePowerPlusAspectPower) {
    ChartState state = defaultChart();
    state.bodyHousePower[1] = 12.5;
    state.bodyAspectPower[1] = 3.25;
    state.bodyAspectPower[14] = 15;
    state.bodyPower[11] = 7;  // assigned, not added to
    sumBodyPower(state);
    EXPECT_EQ(state.bodyPower[1], 15.75);
    EXPECT_EQ(state.bodyPower[14], 15);
    EXPECT_EQ(state.bodyPower[11], 0);
}

TEST(CountCuspsPerSign, InterceptedSignsHoldNone) {
    ChartState state = defaultChart();
    setCusps(state, interceptingCusps);
    state.signCuspCount[2] = 9;  // cleared first
    countCuspsPerSign(state);
    const std::array<int, 13> expected = {0, 2, 0, 0, 1, 2, 1, 2, 0, 0, 1, 2, 1};
    for (std::size_t s = 1; s <= 12; ++s) EXPECT_EQ(state.signCuspCount[s], expected[s]) << "sign " << s;
    EXPECT_EQ(std::accumulate(state.signCuspCount.begin(), state.signCuspCount.end(), 0), 12);
}

TEST(TotalBySign, RulerShareByTheCuspsInTheSign) {
    struct Case {
        int sign;
        int cusps;
        double power, harmony, discord;
    };
    // Leo's ruler, the Sun: 20 in all three. Scorpio's rulers: power Mars 12
    // and Pluto 8, harmony Mars 12 alone, discord Pluto 8 alone.
    const Case cases[] = {
        {5, 0, 5, 5, 5},  {5, 1, 10, 10, 10}, {5, 2, 20, 20, 20}, {5, 3, 40, 40, 40},
        {5, 4, 0, 0, 0},  {8, 1, 5, 3, 2},    {8, 3, 20, 12, 8},
    };
    for (const Case& c : cases) {
        ChartState state = defaultChart();
        state.bodyPower[1] = 20;
        state.bodyHarmony[1] = 20;
        state.bodyDiscord[1] = 20;
        state.bodyPower[4] = 12;
        state.bodyPower[9] = 8;
        state.bodyHarmony[4] = 12;
        state.bodyDiscord[9] = 8;
        state.signCuspCount[static_cast<std::size_t>(c.sign)] = static_cast<std::int16_t>(c.cusps);
        totalBySign(state);
        const auto s = static_cast<std::size_t>(c.sign);
        EXPECT_EQ(state.signPower[s], c.power) << "sign " << c.sign << " with " << c.cusps << " cusps";
        EXPECT_EQ(state.signHarmony[s], c.harmony) << "sign " << c.sign << " with " << c.cusps << " cusps";
        EXPECT_EQ(state.signDiscord[s], c.discord) << "sign " << c.sign << " with " << c.cusps << " cusps";
    }
}

TEST(TotalBySign, BodiesAddTheirScoresToTheirSign) {
    ChartState state = defaultChart();
    for (std::size_t b = 1; b <= 15; ++b) state.bodyLongitude[b] = 200;  // Libra
    state.bodyLongitude[14] = 100;  // Ascendant in Cancer
    state.bodyLongitude[15] = 10;   // Midheaven in Aries
    state.bodyLongitude[2] = 110;   // Mercury in Cancer
    state.bodyPower[14] = 15;
    state.bodyHarmony[14] = 2;
    state.bodyDiscord[14] = 3;
    state.bodyPower[15] = 16;
    state.bodyPower[2] = 4;
    state.bodyDiscord[2] = 1.5;
    for (std::size_t b = 11; b <= 13; ++b) {  // scores the nodes never carry
        state.bodyLongitude[b] = 100;
        state.bodyPower[b] = 50;
    }
    state.signCuspCount[4] = 2;  // Cancer: the Moon's full share, here 0
    totalBySign(state);
    EXPECT_EQ(state.signPower[4], 19);
    EXPECT_EQ(state.signHarmony[4], 2);
    EXPECT_EQ(state.signDiscord[4], 4.5);
    EXPECT_EQ(state.signPower[1], 16);
}

TEST(TotalByHouse, RulerSharesOfTheCuspSignAndInterceptedSigns) {
    struct Case {
        const char* what;
        const Cusps* cusps;
        int house;
        double share;  // of power and harmony; discord is twice this
    };
    const Case cases[] = {
        // 25 Aries to 5 Cancer: half of Mars, a quarter each of Venus and Mercury.
        {"house with two intercepted signs", &interceptingCusps, 1, 8.0 / 2 + 4.0 / 4 + 2.0 / 4},
        {"cusp and next cusp in adjacent signs", &interceptingCusps, 2, 512.0 / 2},
        {"cusp and next cusp in one sign", &interceptingCusps, 3, 1.0 / 2},
        {"house 12 in one sign with the Ascendant", &interceptingCusps, 12, 8.0 / 2},
        {"house 11 from Pisces into Aries", &interceptingCusps, 11, (16.0 + 128.0) / 4},
        // 20 Pisces to 10 Taurus: half the mean of Jupiter and Neptune, a quarter of Mars.
        {"house 12 across the start of the zodiac", &wrappingCusps, 12, (16.0 + 128.0) / 4 + 8.0 / 4},
    };
    for (const Case& c : cases) {
        ChartState state = rulerChart(*c.cusps);
        totalByHouse(state);
        const auto h = static_cast<std::size_t>(c.house);
        EXPECT_EQ(state.housePower[h], c.share) << c.what;
        EXPECT_EQ(state.houseHarmony[h], c.share) << c.what;
        EXPECT_EQ(state.houseDiscord[h], 2 * c.share) << c.what;
    }
}

TEST(TotalByHouse, PlanetsAndAnglesAddToTheirHouses) {
    ChartState state = defaultChart();
    setCusps(state, interceptingCusps);
    for (int b = 1; b <= 10; ++b) setPlanetHouse(state, b, 6);
    setPlanetHouse(state, 5, 5);
    state.bodyPower[5] = 7;  // Jupiter, ruler of no sign in house 5
    state.bodyHarmony[5] = 1;
    state.bodyPower[14] = 15;
    state.bodyDiscord[14] = 2;
    state.bodyPower[15] = 18;
    state.bodyPower[11] = 50;
    state.housePower[3] = 99;  // assigned afresh, not added to
    totalByHouse(state);
    EXPECT_EQ(state.housePower[5], 7);
    EXPECT_EQ(state.houseHarmony[5], 1);
    EXPECT_EQ(state.housePower[1], 15);
    EXPECT_EQ(state.houseDiscord[1], 2);
    EXPECT_EQ(state.housePower[10], 18);
    EXPECT_EQ(state.housePower[3], 0);
    EXPECT_EQ(state.housePower[7], 7.0 / 4);   // Sagittarius intercepted: a quarter of Jupiter
    EXPECT_EQ(state.housePower[11], 7.0 / 4);  // Pisces on the cusp: half the rulers' mean
}

}  // namespace
}  // namespace vimora
