// The Sun's planetary perturbation terms: amplitude (arcseconds) times
// cos(phase + m * planet's mean anomaly + k * Sun's mean anomaly g), degrees.
// Phases and amplitudes are single-precision constants widened to double.
#pragma once

#include <array>

namespace vimora {

struct SunPlanetTerm {
    int planet;            // BodyIndex: 3 Venus, 4 Mars, 5 Jupiter, 6 Saturn
    int planetMultiple;    // m, multiplier of the planet's mean anomaly
    int anomalyMultiple;   // k, multiplier of g
    double phase;          // degrees
    double amplitude;      // arcseconds
};

// clang-format off
inline constexpr std::array<SunPlanetTerm, 35> sunPlanetTerms{{
    {3,  1, -1, double(299.102f), double(4.838f)},
    {3,  2, -1, double(148.9f), double(0.116f)},
    {3,  2, -2, double(148.313f), double(5.526f)},
    {3,  2, -3, double(315.943f), double(2.497f)},
    {3,  3, -3, double(177.71f), double(0.666f)},
    {3,  3, -4, double(345.253f), double(1.559f)},
    {3,  3, -5, double(318.15f), double(1.024f)},
    {3,  4, -4, double(206.2f), double(0.21f)},
    {3,  4, -5, double(195.4f), double(0.144f)},
    {3,  4, -6, double(343.8f), double(0.152f)},
    {3,  5, -7, double(195.3f), double(0.123f)},
    {3,  5, -8, double(359.6f), double(0.154f)},
    {4, -1,  1, double(217.7f), double(0.273f)},
    {4, -2,  2, double(343.888f), double(2.043f)},
    {4, -2,  1, double(200.402f), double(1.77f)},
    {4, -3,  3, double(294.2f), double(0.129f)},
    {4, -3,  2, double(338.88f), double(0.425f)},
    {4, -4,  3, double(105.18f), double(0.5f)},
    {4, -4,  2, double(334.06f), double(0.585f)},
    {4, -5,  3, double(100.8f), double(0.204f)},
    {4, -6,  4, double(227.4f), double(0.154f)},
    {4, -6,  3, double(96.3f), double(0.101f)},
    {4, -7,  4, double(222.7f), double(0.106f)},
    {5, -1,  2, double(198.6f), double(0.163f)},
    {5, -1,  1, double(179.532f), double(7.208f)},
    {5, -1,  0, double(263.217f), double(2.6f)},
    {5, -2,  2, double(87.145f), double(2.731f)},
    {5, -2,  1, double(109.493f), double(1.61f)},
    {5, -3,  3, double(170.5f), double(0.164f)},
    {5, -3,  2, double(82.65f), double(0.556f)},
    {5, -3,  1, double(98.5f), double(0.21f)},
    {6, -1,  1, double(100.58f), double(0.419f)},
    {6, -1,  0, double(269.46f), double(0.32f)},
    {6, -2,  2, double(290.6f), double(0.108f)},
    {6, -2,  1, double(293.6f), double(0.112f)},
}};
// clang-format on

}  // namespace vimora
