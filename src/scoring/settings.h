// Vimora settings and house weights.
#pragma once

#include "core/chart_state.h"

namespace vimora {

// Writes the default chartSettings (1..40), houseBasePower and
// housePowerFalloff (1..12), all single precision. Calling it again restores
// the same values.
void loadDefaultSettings(ChartState& state);

// Setting 15: the scoring steps print each contribution when it is exactly 1.
bool diagnosticListingOn(const ChartState& state);

}  // namespace vimora
