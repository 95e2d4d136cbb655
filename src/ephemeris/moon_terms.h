// The Moon's longitude series: amplitude (arcseconds) times
// sin(a * D + b * l + c * l' + d * F), summed in this order. Amplitudes are
// single-precision constants widened to double; the multipliers are exact.
#pragma once

#include <array>

namespace vimora {

struct MoonLongitudeTerm {
    double amplitude;  // arcseconds
    int elongation;    // a, multiplier of D
    int moonAnomaly;   // b, multiplier of l
    int sunAnomaly;    // c, multiplier of l'
    int nodeDistance;  // d, multiplier of F
};

// clang-format off
inline constexpr std::array<MoonLongitudeTerm, 71> moonLongitudeTerms{{
    {double(22639.55f),  0,  1,  0,  0},
    {double(769.02f),  0,  2,  0,  0},
    {double(-125.15f),  1,  0,  0,  0},
    {double(2369.912f),  2,  0,  0,  0},
    {double(-668.15f),  0,  0,  1,  0},
    {double(-411.61f),  0,  0,  0,  2},
    {double(211.66f),  2, -2,  0,  0},
    {double(4586.47f),  2, -1,  0,  0},
    {double(191.95f),  2,  1,  0,  0},
    {double(165.15f),  2,  0, -1,  0},
    {double(205.96f),  2, -1, -1,  0},
    {double(-109.67f),  0,  1,  1,  0},
    {double(147.69f),  0,  1, -1,  0},
    {double(-55.17f), -2,  0,  0,  2},
    {double(-45.099f),  0,  1,  0,  2},
    {double(39.53f),  0,  1,  0, -2},
    {double(-38.43f), -4,  1,  0,  0},
    {double(36.12f),  0,  3,  0,  0},
    {double(-30.77f), -4,  2,  0,  0},
    {double(28.48f), -2,  1, -1,  0},
    {double(-24.42f),  2,  0,  1,  0},
    {double(18.61f), -1,  1,  0,  0},
    {double(18.02f),  1,  0,  1,  0},
    {double(14.58f),  2,  1, -1,  0},
    {double(14.39f),  2,  2,  0,  0},
    {double(13.9f),  4,  0,  0,  0},
    {double(-13.19f), -2,  3,  0,  0},
    {double(9.7f),  0,  2, -1,  0},
    {double(9.37f), -2,  1,  0, -2},
    {double(-8.63f), -2,  2,  1,  0},
    {double(-8.47f),  1,  1,  0,  0},
    {double(-8.096f), -2,  0,  2,  0},
    {double(-7.65f),  0,  2,  1,  0},
    {double(-7.49f),  0,  0,  2,  0},
    {double(-7.41f), -2,  1,  2,  0},
    {double(-6.38f),  2,  1,  0, -2},
    {double(-5.74f),  2,  0,  0,  2},
    {double(-4.39f), -4,  1,  1,  0},
    {double(-3.99f),  0,  2,  0,  2},
    {double(3.22f), -3,  1,  0,  0},
    {double(-2.92f),  2,  1,  1,  0},
    {double(-2.74f), -4,  2,  1,  0},
    {double(-2.49f), -2,  2, -1,  0},
    {double(2.58f),  0,  1, -2,  0},
    {double(2.53f), -2,  1, -2,  0},
    {double(-2.15f), -2,  0,  1,  2},
    {double(1.98f),  4,  1,  0,  0},
    {double(1.94f),  0,  4,  0,  0},
    {double(-1.88f), -4,  0,  1,  0},
    {double(1.75f), -1,  2,  0,  0},
    {double(-1.44f),  2,  0,  1, -2},
    {double(-1.298f),  0,  2,  0, -2},
    {double(1.27f),  1,  1,  1,  0},
    {double(1.23f), -3,  2,  0,  0},
    {double(-1.19f), -4,  3,  0,  0},
    {double(1.18f),  2,  2, -1,  0},
    {double(-1.17f),  0,  1,  2,  0},
    {double(-1.09f), -1,  1, -1,  0},
    {double(1.06f),  2,  3,  0,  0},
    {double(-0.59f),  1,  2,  0,  0},
    {double(-0.99f),  2,  1,  0,  2},
    {double(-0.95f), -2,  4,  0,  0},
    {double(-0.57f), -6,  2,  0,  0},
    {double(0.64f), -4,  1,  0,  0},
    {double(0.56f), -1,  0,  1,  0},
    {double(0.76f),  2,  1, -2,  0},
    {double(0.58f), -1,  0,  0,  2},
    {double(-0.55f),  0,  3,  1,  0},
    {double(0.68f),  0,  3, -1,  0},
    {double(0.557f), -2,  2,  0,  2},
    {double(0.538f), -2,  2,  0, -2},
}};
// clang-format on

}  // namespace vimora
