// Small readers of the chart state shared by the scoring steps.
#pragma once

#include <string>

#include "shell/chart_state.h"

namespace vimora {

// Body indices the scoring steps name.
namespace body {
inline constexpr int sun = 1;
inline constexpr int mercury = 2;
inline constexpr int venus = 3;
inline constexpr int mars = 4;
inline constexpr int jupiter = 5;
inline constexpr int saturn = 6;
inline constexpr int uranus = 7;
inline constexpr int neptune = 8;
inline constexpr int pluto = 9;
inline constexpr int moon = 10;
inline constexpr int ascendant = 14;
inline constexpr int midheaven = 15;
}  // namespace body

// The North Node, the South Node and the Part of Fortune (11 to 13) take no
// part in any Vimora score.
bool leftOutOfScoring(int bodyIndex);

// Sign 1..12 (Aries to Pisces) of an ecliptic longitude in degrees,
// floor(L / 30) + 1; 0 when the longitude is not in [0, 360).
int signOf(double longitude);

// House 1..12 of a planet (1..10): the number in the first two characters of
// its bodyHouseText field; 0 when that is not a house number.
int planetHouse(const ChartState& state, int bodyIndex);

// The body's 10-character field of bodyNames.
std::string bodyNameField(const ChartState& state, int bodyIndex);

}  // namespace vimora
