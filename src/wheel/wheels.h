// The chartwheels: EGA (640 by 350) and VGA (640 by 480).
#pragma once

#include <string>

#include "core/chart_state.h"
#include "core/console.h"

namespace vimora {

// The two chartwheels: on the 640 by 350 screen (mode 9) and on the 640 by
// 480 screen (mode 12).
enum class WheelKind { ega, vga };

// Menu item 1: the wheel on the 640 by 350 screen. On the first showing of
// either wheel it loads the glyphs and asks for a name of at most 12 letters
// when the entry form's name does not fit. Returns after a key with the
// console in text mode, cleared.
void showEgaWheel(ChartState& state, Console& console);
// Menu item 6: the wheel on the 640 by 480 screen with its 60-row text grid;
// loads all glyphs on its first showing and asks for a name of at most 26
// letters when needed.
void showVgaWheel(ChartState& state, Console& console);

// Draws the wheel for the chart as it stands (the snapshot already
// restored) on the console's graphics screen, with state.personName as its
// name, cut to the wheel's length; no questions, no keys. The chart state is
// left as it was.
void drawWheelPicture(const ChartState& state, WheelKind kind, Console& console);

}  // namespace vimora
