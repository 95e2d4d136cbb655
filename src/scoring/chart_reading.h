// Small readers of the chart state shared by the scoring steps.
#pragma once

#include <string>
#include <string_view>

#include "core/chart_state.h"

namespace vimora {

// The North Node, the South Node and the Part of Fortune (11 to 13) take no
// part in any Vimora score.
bool leftOutOfScoring(int bodyIndex);

// Sign 1..12 (Aries to Pisces) of an ecliptic longitude in degrees,
// floor(L / 30) + 1; 0 when the longitude is not in [0, 360).
int signOf(double longitude);

// House 1..12 of a planet (1..10): the number in the first two characters of
// its bodyHouseText field; 0 when that is not a house number.
int planetHouse(const ChartState& state, int bodyIndex);

// The body's 10-character field of bodyNames, as a view into the table.
std::string_view bodyNameView(const ChartState& state, int bodyIndex);

}  // namespace vimora
