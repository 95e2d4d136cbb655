// Greenwich time, Julian day, centuries, sidereal time, obliquity, Midheaven
// and Ascendant of the birth moment.
#pragma once

#include "shell/chart_state.h"

namespace vimora {

void computeTimeAndAngles(ChartState& state);

}  // namespace vimora
