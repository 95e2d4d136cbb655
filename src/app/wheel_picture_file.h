// A chartwheel written as a PNG picture, for the command line.
#pragma once

#include <string>

#include "core/chart_state.h"
#include "wheel/wheels.h"

namespace vimora {

// Draws the wheel for the chart as it stands (the
// snapshot already restored) with state.personName as its name, cut to the
// wheel's length, and writes it as a PNG picture; no questions, no keys. The
// chart state is left as it was. Returns an empty text, or one line saying
// what failed.
std::string writeWheelPicture(const ChartState& state, WheelKind kind, const std::string& pngPath);

}  // namespace vimora
