// Vimora settings and house weights.
#pragma once

#include "shell/chart_state.h"

namespace vimora {

void loadDefaultSettings(ChartState& state);

}  // namespace vimora
