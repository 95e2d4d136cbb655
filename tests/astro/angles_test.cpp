#include "astro/angles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vimora {
namespace {

TEST(AngleConversions, UseTheProgramsPi) {
    EXPECT_EQ(degToRad(180), 3.1415926535);
    EXPECT_EQ(radToDeg(3.1415926535), 180);
    EXPECT_EQ(cosDeg(60), std::cos(degToRad(60)));
    EXPECT_EQ(sinDeg(30), std::sin(60 * 3.1415926535 / 360));
}

TEST(NormalizeDegrees, ReducesIntoOneTurn) {
    EXPECT_EQ(normalizeDegrees(-30), 330);
    EXPECT_EQ(normalizeDegrees(720), 0);
    EXPECT_EQ(normalizeDegrees(359.5), 359.5);
    EXPECT_EQ(normalizeDegrees(-725), 355);
    // The documented edge: a negative hair below 0 lands on exactly 360.
    EXPECT_EQ(normalizeDegrees(-1e-20), 360);
}

TEST(DdmmConversions, MinutesAsTwoDecimals) {
    const double typed = double(41.52f);
    EXPECT_EQ(ddmmToDecimalRounded(typed), 41 + 52.0 / 60);
    EXPECT_GT(ddmmToDecimal(typed), 41 + 52.0 / 60);
    // Minutes of 60 or more carry into the whole part.
    EXPECT_EQ(ddmmToDecimal(2.75), 3.25);
    EXPECT_EQ(ddmmToDecimalRounded(double(41.75f)), 42.25);
    EXPECT_DOUBLE_EQ(decimalToDdmm(41.5), 41.30);
    EXPECT_EQ(roundTo2Decimals(14.9999999), 15);
    EXPECT_EQ(roundTo2Decimals(2.344), 2.34);
}

TEST(ArccosRaw, IsArcCosineShiftedForNegativeArguments) {
    EXPECT_DOUBLE_EQ(arccosRaw(0.5), std::acos(0.5));
    EXPECT_DOUBLE_EQ(arccosRaw(-0.5) + 3.141592653589793, std::acos(-0.5));
    // Inputs with no value in the formula still give sound, finite results.
    EXPECT_EQ(arccosRaw(0), piValue / 2);
    EXPECT_EQ(arccosRaw(1.5), 0);
    EXPECT_EQ(arccosRaw(-1.5), 0);
    EXPECT_FALSE(std::isnan(arccosRaw(-1.0000001)));
}

TEST(RectToPolar, QuadrantsAndAxes) {
    struct Case {
        double x, y, angle, radius;
    };
    const Case cases[] = {
        {-1, 0, piValue, 1},                  // negative x axis: pi, not 0
        {1, 0, 1.7453299916425635e-09, 1},    // positive x axis: the stand-in
        {1, 1, 3.1415926535 / 4, std::sqrt(2.0)},
        {-1, 1, 3 * 3.1415926535 / 4, std::sqrt(2.0)},
        {-1, -1, 5 * 3.1415926535 / 4, std::sqrt(2.0)},
        {1, -1, 7 * 3.1415926535 / 4, std::sqrt(2.0)},
        {0, 2, piValue / 2, 2},               // y axis: no division by zero
        {0, -2, 1.5 * piValue, 2},
        {0, 0, piValue / 2, 1.7453299916425635e-09},
    };
    for (const Case& c : cases) {
        const PolarPoint p = rectToPolar(c.x, c.y);
        EXPECT_NEAR(p.angle, c.angle, 3e-9) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(p.radius, c.radius) << c.x << "," << c.y;
    }
}

TEST(PolarToRect, ZeroAngleUsesTheStandIn) {
    const RectPoint p = polarToRect(0, 2);
    EXPECT_EQ(p.x, std::cos(1.7453299916425635e-09) * 2);
    EXPECT_EQ(p.y, std::sin(1.7453299916425635e-09) * 2);
    const RectPoint q = polarToRect(piValue / 2, 3);
    EXPECT_NEAR(q.x, 0, 1e-9);
    EXPECT_DOUBLE_EQ(q.y, 3);
}

TEST(SplitLongitude, NeverAdvancesPastTheDegree) {
    struct Case {
        double longitude, sign, degree, minute, whole;
    };
    const Case cases[] = {
        {29 + 59.8 / 60, 1, 29, 59, 29},
        {359 + 59.4 / 60, 12, 29, 59, 359},
        {135 + 32.0 / 60, 5, 15, 32, 135},
        {0, 1, 0, 0, 0},
        {5.05, 1, 5, 3, 5},
        {90, 4, 0, 0, 90},
    };
    for (const Case& c : cases) {
        const ZodiacPosition p = splitLongitude(c.longitude);
        EXPECT_EQ(p.signNumber, c.sign) << c.longitude;
        EXPECT_EQ(p.degreeInSign, c.degree) << c.longitude;
        EXPECT_EQ(p.minuteOfDegree, c.minute) << c.longitude;
        EXPECT_EQ(p.wholeDegrees, c.whole) << c.longitude;
    }
}

}  // namespace
}  // namespace vimora
