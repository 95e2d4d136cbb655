#include "ephemeris/ephemeris.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro/angles.h"
#include "ephemeris/sun_moon.h"

namespace vimora {
namespace {

TEST(RetrogradeTest, ComparesTheShorterWayRound) {
    struct Case {
        double x, y;
        bool retrograde;
    };
    const Case cases[] = {
        {359.95, 0.05, false},  // direct across 0 degrees
        {0.05, 359.95, true},   // backwards across 0 degrees
        {123.4, 123.4, false},  // equal longitudes are direct
        {0, 0, false},
        {10.0, 9.99, true},
        {10.0, 10.01, false},
        {200, 20, false},       // exactly half a turn counts as going round
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isRetrograde(c.x, c.y), c.retrograde) << c.x << " -> " << c.y;
    }
}

TEST(OuterPlanetLongitude, AddsCorrectionsBeforeTheFinalReduction) {
    struct Case {
        PlanetPosition position;
        int body;
        double plutoTerm;
        double expected;
    };
    const Case cases[] = {
        {{359.99, 0.5, 0.02}, 7, 0.7, 0.01},     // Uranus over 360 wraps
        {{0.01, 0.5, -0.02}, 8, 0.7, 359.99},    // Neptune under 0 wraps
        {{100, 0, 0}, 6, 0.7, 100},              // Saturn: no Pluto term
        {{359.5, 1, 0}, 9, 0.7, 0.2},            // Pluto term wraps too
        {{1e-20, 0, -2e-20}, 7, 0, 0},           // never stored as 360
    };
    for (const Case& c : cases) {
        const double stored = outerPlanetLongitude(c.position, c.body, c.plutoTerm);
        EXPECT_NEAR(stored, c.expected, 1e-9) << "body " << c.body;
        EXPECT_LT(stored, 360);
    }
}

TEST(PlutoLongitudeTerm, IsZeroOnItsDayAndGrowsBy133DegreesPerCentury) {
    EXPECT_EQ(plutoLongitudeTerm(2433283), 0);  // 1950 January 1
    EXPECT_NEAR(plutoLongitudeTerm(2433283 + 36525), double(1.33f), 1e-12);
    EXPECT_NEAR(plutoLongitudeTerm(2433283 - 36525), -double(1.33f), 1e-12);
}

TEST(ReduceLongitude, StaysBelowOneTurn) {
    EXPECT_EQ(reduceLongitude(-30), 330);
    EXPECT_EQ(reduceLongitude(720), 0);
    EXPECT_EQ(reduceLongitude(-1e-15), 0);  // normalizeDegrees gives 360 here
}

// A chart whose time values are set directly: 1990 September 2, 19:45 UT.
ChartState chartOf1990() {
    ChartState state;
    initChartState(state);
    state.julianDayNumber = 2448137;
    state.utDayFraction = 19.75 / 24;
    state.julianCenturies = (((2448137.0 - 2415020) + state.utDayFraction) - 0.5) / 36525;
    state.negObliquity = -degToRad(23.4522944 - 0.0130125 * state.julianCenturies);
    for (int i = 1; i <= 12; ++i) state.houseCusp[i] = normalizeDegrees(205.5 + 30 * (i - 1));
    state.houseCusp[4] = 270.7;
    return state;
}

TEST(ComputeEphemeris, FillsEveryBodySlotWithinOneTurn) {
    ChartState state = chartOf1990();
    computeEphemeris(state);
    for (int body = 1; body <= 10; ++body) {
        SCOPED_TRACE(body);
        EXPECT_GE(state.bodyLongitude[body], 0);
        EXPECT_LT(state.bodyLongitude[body], 360);
        EXPECT_GE(state.nextDayLongitude[body], 0);
        EXPECT_LT(state.nextDayLongitude[body], 360);
        EXPECT_LE(std::fabs(state.bodyDeclination[body]), 30);
        EXPECT_NE(state.bodyDeclination[body], 0);
    }
    EXPECT_EQ(state.bodyLatitude[1], 0);
    EXPECT_EQ(state.bodyLongitude[14], 270.7);
    EXPECT_EQ(state.bodyLongitude[15], state.houseCusp[1]);
    // The Sun lies on the ecliptic: sin(declination) = sin(obliquity) sin(longitude).
    const double obliquity = -state.negObliquity;
    EXPECT_NEAR(std::sin(degToRad(state.bodyDeclination[1])),
                std::sin(obliquity) * sinDeg(state.bodyLongitude[1]), 1e-9);
}

TEST(ComputeEphemeris, MarksOnlyPlanetsMovingBackwards) {
    ChartState state = chartOf1990();
    state.retrogradeMarks = std::string(15, 'R');  // left over from an earlier chart
    computeEphemeris(state);
    ASSERT_EQ(state.retrogradeMarks.size(), 15u);
    for (int body = 1; body <= 15; ++body) {
        const char mark = state.retrogradeMarks[static_cast<std::size_t>(body - 1)];
        const bool expected = body >= 2 && body <= 9 &&
                              isRetrograde(state.bodyLongitude[body], state.nextDayLongitude[body]);
        EXPECT_EQ(mark, expected ? 'R' : ' ') << "body " << body;
    }
    // On that day Mercury, Saturn, Uranus and Neptune were retrograde.
    EXPECT_EQ(state.retrogradeMarks, " R   RRR       ");
}

TEST(ComputeEphemeris, FillsTheNodesAndThePartOfFortune) {
    ChartState state = chartOf1990();
    computeEphemeris(state);
    const double node = moonPosition(state.julianCenturies).meanNode;
    EXPECT_EQ(state.bodyLongitude[11], node);
    EXPECT_NEAR(state.bodyLongitude[12], normalizeDegrees(node + 180), 1e-12);
    const double fortune = state.bodyLongitude[14] + state.bodyLongitude[10] - state.bodyLongitude[1];
    EXPECT_NEAR(state.bodyLongitude[13], normalizeDegrees(fortune), 1e-12);
    for (int slot = 11; slot <= 13; ++slot) {
        EXPECT_LT(state.bodyLongitude[slot], 360);
        EXPECT_EQ(state.bodyDeclination[slot], 0);
        EXPECT_EQ(state.nextDayLongitude[slot], 0);
    }
}

TEST(ComputeEphemeris, PartOfFortuneWrapsBothWays) {
    ChartState state = chartOf1990();
    computeEphemeris(state);
    const double moonMinusSun = state.bodyLongitude[10] - state.bodyLongitude[1];
    for (double offset : {-1.0, 361.0}) {
        state.houseCusp[4] = normalizeDegrees(offset - moonMinusSun);
        computeEphemeris(state);
        EXPECT_NEAR(state.bodyLongitude[13], offset < 0 ? 359 : 1, 1e-9);
    }
}

}  // namespace
}  // namespace vimora
