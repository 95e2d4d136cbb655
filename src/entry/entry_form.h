// The natal data entry form.
#pragma once

#include <string>

#include "core/chart_state.h"
#include "core/console.h"

namespace vimora {

// Runs the form until the user accepts the data; the birth data then stand in
// the chart state. Stored records are read from, and saved to, NAMES.FIL in
// the current directory.
void runEntryForm(ChartState& state, Console& console);

// The same with the names file at `namesPath`.
void runEntryForm(ChartState& state, Console& console, const std::string& namesPath);

}  // namespace vimora
