// A chartwheel written as a PNG picture, for the command line.
#pragma once

#include <string>

#include "core/chart_state.h"

namespace vimora {

// Draws the wheel of screen mode 9 or 12 for the chart as it stands (the
// snapshot already restored) with state.personName as its name, cut to the
// wheel's length, and writes it as a PNG picture; no questions, no keys. The
// chart state is left as it was. Returns an empty text, or one line saying
// what failed.
std::string writeWheelPicture(const ChartState& state, int screenMode, const std::string& pngPath);

}  // namespace vimora
