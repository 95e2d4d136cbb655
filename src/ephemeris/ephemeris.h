// Geocentric positions of the Sun, the Moon and the planets at the birth
// moment and one day later.
#pragma once

#include "shell/chart_state.h"

namespace vimora {

void computeEphemeris(ChartState& state);

}  // namespace vimora
