#include "ephemeris/sun_moon.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro/angles.h"
#include "ephemeris/moon_terms.h"
#include "ephemeris/sun_terms.h"

namespace vimora {
namespace {

bool isWidenedSingle(double value) { return double(static_cast<float>(value)) == value; }

// Smallest difference between two longitudes, degrees.
double longitudeGap(double a, double b) {
    const double gap = std::fabs(normalizeDegrees(a) - normalizeDegrees(b));
    return std::fmin(gap, 360 - gap);
}

// Expected column sums and position-weighted sums (row i counted i times, from
// 1) of the printed tables; the amplitude and phase sums are over the
// single-precision values in table order.
TEST(SunMoonTables, SunPlanetTermsMatchTheirPrintedTable) {
    ASSERT_EQ(sunPlanetTerms.size(), 35u);
    int planetMultiples = 0, anomalyMultiples = 0, weightedPlanet = 0, weightedAnomaly = 0;
    double phases = 0, amplitudes = 0, weightedPhases = 0, weightedAmplitudes = 0;
    int venus = 0, mars = 0, jupiter = 0, saturn = 0;
    for (std::size_t i = 0; i < sunPlanetTerms.size(); ++i) {
        const SunPlanetTerm& term = sunPlanetTerms[i];
        const int row = static_cast<int>(i) + 1;
        planetMultiples += term.planetMultiple;
        anomalyMultiples += term.anomalyMultiple;
        weightedPlanet += row * term.planetMultiple;
        weightedAnomaly += row * term.anomalyMultiple;
        phases += term.phase;
        amplitudes += term.amplitude;
        weightedPhases += row * term.phase;
        weightedAmplitudes += row * term.amplitude;
        venus += term.planet == 3;
        mars += term.planet == 4;
        jupiter += term.planet == 5;
        saturn += term.planet == 6;
        EXPECT_TRUE(isWidenedSingle(term.phase)) << "row " << row;
        EXPECT_TRUE(isWidenedSingle(term.amplitude)) << "row " << row;
    }
    EXPECT_EQ(venus, 12);
    EXPECT_EQ(mars, 11);
    EXPECT_EQ(jupiter, 8);
    EXPECT_EQ(saturn, 4);
    EXPECT_EQ(planetMultiples, -27);
    EXPECT_EQ(anomalyMultiples, -5);
    EXPECT_EQ(weightedPlanet, -1199);
    EXPECT_EQ(weightedAnomaly, 595);
    EXPECT_NEAR(phases, 7679.057975769043, 1e-9);
    EXPECT_NEAR(amplitudes, 39.49999986588955, 1e-12);
    EXPECT_NEAR(weightedPhases, 128455.33423614502, 1e-8);
    EXPECT_NEAR(weightedAmplitudes, 589.2990001291037, 1e-10);

    const SunPlanetTerm& first = sunPlanetTerms.front();
    EXPECT_EQ(first.planet, 3);
    EXPECT_EQ(first.planetMultiple, 1);
    EXPECT_EQ(first.anomalyMultiple, -1);
    EXPECT_EQ(first.phase, double(299.102f));
    EXPECT_EQ(first.amplitude, double(4.838f));
    const SunPlanetTerm& jupiterMain = sunPlanetTerms[24];
    EXPECT_EQ(jupiterMain.planet, 5);
    EXPECT_EQ(jupiterMain.phase, double(179.532f));
    EXPECT_EQ(jupiterMain.amplitude, double(7.208f));
    const SunPlanetTerm& last = sunPlanetTerms.back();
    EXPECT_EQ(last.planet, 6);
    EXPECT_EQ(last.planetMultiple, -2);
    EXPECT_EQ(last.anomalyMultiple, 1);
    EXPECT_EQ(last.phase, double(293.6f));
    EXPECT_EQ(last.amplitude, double(0.112f));
}

TEST(SunMoonTables, MoonLongitudeTermsMatchTheirPrintedTable) {
    ASSERT_EQ(moonLongitudeTerms.size(), 71u);
    int sums[4] = {}, weighted[4] = {};
    double amplitudes = 0, weightedAmplitudes = 0;
    for (std::size_t i = 0; i < moonLongitudeTerms.size(); ++i) {
        const MoonLongitudeTerm& term = moonLongitudeTerms[i];
        const int row = static_cast<int>(i) + 1;
        const int multiples[4] = {term.elongation, term.moonAnomaly, term.sunAnomaly,
                                  term.nodeDistance};
        for (int c = 0; c < 4; ++c) {
            sums[c] += multiples[c];
            weighted[c] += row * multiples[c];
        }
        amplitudes += term.amplitude;
        weightedAmplitudes += row * term.amplitude;
        EXPECT_TRUE(isWidenedSingle(term.amplitude)) << "row " << row;
    }
    EXPECT_EQ(sums[0], -24);
    EXPECT_EQ(sums[1], 82);
    EXPECT_EQ(sums[2], 7);
    EXPECT_EQ(sums[3], 6);
    EXPECT_EQ(weighted[0], -1592);
    EXPECT_EQ(weighted[1], 3663);
    EXPECT_EQ(weighted[2], 251);
    EXPECT_EQ(weighted[3], 200);
    EXPECT_NEAR(amplitudes, 29901.19511950016, 1e-8);
    EXPECT_NEAR(weightedAmplitudes, 70402.07599771023, 1e-8);

    EXPECT_EQ(moonLongitudeTerms[0].amplitude, 22639.55078125);
    EXPECT_EQ(moonLongitudeTerms[0].moonAnomaly, 1);
    // The two rows with the argument l - 4D are both present.
    const MoonLongitudeTerm& main4D = moonLongitudeTerms[16];
    const MoonLongitudeTerm& small4D = moonLongitudeTerms[63];
    EXPECT_EQ(main4D.amplitude, double(-38.43f));
    EXPECT_EQ(small4D.amplitude, double(0.64f));
    for (const MoonLongitudeTerm* term : {&main4D, &small4D}) {
        EXPECT_EQ(term->elongation, -4);
        EXPECT_EQ(term->moonAnomaly, 1);
        EXPECT_EQ(term->sunAnomaly, 0);
        EXPECT_EQ(term->nodeDistance, 0);
    }
    const MoonLongitudeTerm& last = moonLongitudeTerms.back();
    EXPECT_EQ(last.amplitude, double(0.538f));
    EXPECT_EQ(last.elongation, -2);
    EXPECT_EQ(last.nodeDistance, -2);
}

// Apparent geocentric positions for the equinox of date from python3-ephem,
// for the dynamical time JD 2415020 + 36525 T (the series take T as it comes,
// with no universal-to-dynamical correction), and the mean node from the
// modern polynomial in T2000.
struct SkyPoint {
    double t;
    double sun;
    double moonLongitude;
    double moonLatitude;
    double meanNode;
};
constexpr SkyPoint skyPoints[] = {
    {0, 279.64348, 265.29737, 0.46215, 259.18291},
    {-0.15, 279.53013, 78.41865, -4.67557, 189.30403},
    {0.55, 280.04830, 2.31916, 5.28430, 275.40630},
    {0.9071, 174.17276, 153.60521, -2.34228, 304.72583},
    {1.25, 280.55800, 290.54868, -4.71859, 1.51061},
    {1.99, 281.10671, 27.26931, 1.48140, 10.25166},
};

TEST(SunMoonSeries, AgreeWithAnIndependentEphemeris) {
    for (const SkyPoint& point : skyPoints) {
        SCOPED_TRACE(point.t);
        EXPECT_LT(longitudeGap(sunLongitude(point.t), point.sun), 0.002);
        const MoonPosition moon = moonPosition(point.t);
        EXPECT_LT(longitudeGap(moon.longitude, point.moonLongitude), 0.01);
        EXPECT_NEAR(moon.latitude, point.moonLatitude, 0.01);
        EXPECT_LT(longitudeGap(moon.meanNode, point.meanNode), 0.005);
    }
}

TEST(SunMoonSeries, MoonLongitudeAloneIsTheFullPositionsLongitude) {
    for (double t : {-0.15, 0.0, 0.9071, 1.99}) {
        EXPECT_EQ(moonLongitude(t), moonPosition(t).longitude) << t;
    }
}

TEST(SunMoonSeries, MoonLongitudeIsLeftUnreducedAndTheNodeReduced) {
    bool sawBelowZero = false, sawAboveTurn = false;
    for (int step = 0; step < 20000; ++step) {
        const double t = step * 1e-5;
        const MoonPosition moon = moonPosition(t);
        sawBelowZero = sawBelowZero || moon.longitude < 0;
        sawAboveTurn = sawAboveTurn || moon.longitude >= 360;
        ASSERT_GE(moon.meanNode, 0);
        ASSERT_LT(moon.meanNode, 360);
        ASSERT_GE(moon.latitude, -5.4);
        ASSERT_LE(moon.latitude, 5.4);
    }
    EXPECT_TRUE(sawBelowZero);
    EXPECT_TRUE(sawAboveTurn);
}

}  // namespace
}  // namespace vimora
