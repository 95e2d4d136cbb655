// The chartwheels: EGA (640 by 350) and VGA (640 by 480).
#pragma once

#include <string>

#include "shell/chart_state.h"
#include "shell/console.h"

namespace vimora {

// Menu item 1: the wheel on the 640 by 350 screen. On the first showing of
// either wheel it loads the glyphs and asks for a name of at most 12 letters
// when the entry form's name does not fit. Returns after a key with the
// console in text mode, cleared.
void showEgaWheel(ChartState& state, Console& console);
// Menu item 6: the wheel on the 640 by 480 screen with its 60-row text grid;
// loads all glyphs on its first showing and asks for a name of at most 26
// letters when needed.
void showVgaWheel(ChartState& state, Console& console);

// Draws the wheel of screen mode 9 or 12 for the chart as it stands (the
// snapshot already restored) with state.personName as its name, cut to the
// wheel's length, and writes it as a PNG picture; no questions, no keys. The
// chart state is left as it was. Returns an empty text, or one line saying
// what failed.
std::string writeWheelPicture(ChartState& state, int screenMode, const std::string& pngPath);

}  // namespace vimora
