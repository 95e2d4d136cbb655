#include "astro/angles.h"

#include <cmath>

namespace vimora {

double roundTo2Decimals(double x) { return std::floor(x * 100 + 0.5) / 100; }

double ddmmToDecimal(double x) {
    const double whole = std::floor(x);
    return whole + (x - whole) * 100 / 60;
}

double ddmmToDecimalRounded(double x) {
    const double whole = std::floor(x);
    return whole + std::floor((x - whole) * 100 + 0.5) / 60;
}

double decimalToDdmm(double x) {
    const double whole = std::floor(x);
    return whole + (x - whole) * 60 / 100;
}

double arccosRaw(double x) {
    if (x == 0) return piValue / 2;
    if (x > 1) x = 1;
    if (x < -1) x = -1;
    return std::atan(std::sqrt(1 - x * x) / x);
}

PolarPoint rectToPolar(double x, double y) {
    if (y == 0) y = polarZeroStandIn;
    const double radius = std::sqrt(x * x + y * y);
    if (x == 0) return {y > 0 ? piValue / 2 : 1.5 * piValue, radius};
    double angle = std::atan(y / x);
    if (angle < 0) angle += piValue;
    if (y < 0) angle += piValue;
    return {angle, radius};
}

RectPoint polarToRect(double angle, double radius) {
    if (angle == 0) angle = polarZeroStandIn;
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

ZodiacPosition splitLongitude(double longitude) {
    ZodiacPosition p{};
    p.wholeDegrees = std::floor(longitude);
    const double signs = p.wholeDegrees / 30;
    p.signNumber = std::floor(signs) + 1;
    const double inSign = (signs - std::floor(signs)) * 30;
    p.degreeInSign = std::floor(roundTo2Decimals(inSign));
    double minute = std::floor((longitude - p.wholeDegrees) * 60 + 0.5);
    if (minute >= 60) minute = 59;
    p.minuteOfDegree = minute;
    return p;
}

}  // namespace vimora
