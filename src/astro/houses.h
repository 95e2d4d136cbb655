// Placidus house cusps, the house of each body, and the declinations of the
// Ascendant and Midheaven.
#pragma once

#include "shell/chart_state.h"

namespace vimora {

void computeHouseCusps(ChartState& state);
void assignBodyHouses(ChartState& state);
void computeAngleDeclinations(ChartState& state);

}  // namespace vimora
