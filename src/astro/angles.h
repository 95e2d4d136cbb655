// Small numeric and angle functions used by every computing and display step.
//
// Angles are degrees unless a name says radians. Every conversion between
// degrees and radians uses the program's ten-decimal pi, piValue, never the
// full-precision constant; results are reproducible only with it.
// "DD.MM" values carry degrees (or hours) before the point and minutes as two
// decimals after it; the conversions take non-negative values, callers apply
// the sign afterwards.
#pragma once

#include <cmath>

#include "core/chart_state.h"

namespace vimora {

// Constants of the angle functions.
inline constexpr double piValue = 3.1415926535;
// Stand-in for an exact zero in the polar conversions: the single-precision
// value of 1.74533e-9, widened.
inline constexpr double polarZeroStandIn = double(1.74533e-9f);

// The small conversions below are defined here, inline, because every series
// term of the ephemeris calls them.

// x degrees in radians: x * piValue / 180.
inline double degToRad(double x) { return x * piValue / 180; }
// x radians in degrees: x * 180 / piValue.
inline double radToDeg(double x) { return x * 180 / piValue; }
// Sine and cosine of an angle in degrees.
inline double sinDeg(double x) { return std::sin(degToRad(x)); }
inline double cosDeg(double x) { return std::cos(x * piValue / 180); }

// x - floor(x / 360) * 360: in [0, 360) for finite x, except that a negative x
// so close to 0 that x + 360 rounds to 360 gives exactly 360.
inline double normalizeDegrees(double x) { return x - std::floor(x / 360) * 360; }

// floor(x * 100 + 0.5) / 100.
double roundTo2Decimals(double x);

// DD.MM to decimal degrees: floor(x) + frac(x) * 100 / 60. Minutes of 60 or
// more carry into the whole part.
double ddmmToDecimal(double x);
// As ddmmToDecimal, with the minutes first rounded to a whole number, which
// removes the error of a single-precision DD.MM value.
double ddmmToDecimalRounded(double x);
// Decimal degrees to DD.MM: floor(x) + frac(x) * 60 / 100.
double decimalToDdmm(double x);

// atan(sqrt(1 - x*x) / x), radians in [-pi/2, pi/2]: the arc cosine of x for
// x > 0 and the arc cosine minus pi for x < 0 (callers add pi to a negative
// result). At x = 0 it gives piValue / 2, the arc cosine of 0; an argument
// beyond +-1 is held at +-1 (giving 0 and -0.0), so no NaN comes out.
double arccosRaw(double x);

struct PolarPoint {
    double angle;   // radians in [0, 2 * piValue)
    double radius;
};

struct RectPoint {
    double x;
    double y;
};

// Rectangular (x, y) to polar. An exact y of 0 is replaced by polarZeroStandIn,
// so the negative x axis comes out at piValue. The angle is atan(y / x), plus
// piValue when negative, plus piValue again when y < 0. On the y axis (x
// exactly 0) the angle is piValue / 2 above and 1.5 * piValue below the origin.
PolarPoint rectToPolar(double x, double y);

// Polar (angle in radians, radius) to rectangular; an exact angle of 0 is
// replaced by polarZeroStandIn.
RectPoint polarToRect(double angle, double radius);

// An ecliptic longitude split into sign, degree and minute; all whole numbers.
struct ZodiacPosition {
    double signNumber;      // 1..12, SignIndex
    double degreeInSign;    // 0..29
    double minuteOfDegree;  // 0..59, rounded, held at 59 rather than reaching 60
    double wholeDegrees;    // 0..359, floor of the longitude
};

// Splits a longitude in [0, 360) degrees. A minute count that rounds to 60 is
// held at 59: the degree and the sign never advance.
ZodiacPosition splitLongitude(double longitude);

}  // namespace vimora
