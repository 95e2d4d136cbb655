// The natal data entry form.
#pragma once

#include "shell/chart_state.h"
#include "shell/console.h"

namespace vimora {

// Runs the form until the user accepts the data; the birth data then stand in
// the chart state.
void runEntryForm(ChartState& state, Console& console);

}  // namespace vimora
