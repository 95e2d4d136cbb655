// Drawing the two chartwheels onto the console's graphics screen, without
// questions and without waiting: the caller has set the screen mode, loaded
// the glyphs and set the wheel's name.
#pragma once

#include "core/chart_state.h"
#include "core/console.h"

namespace vimora {

// The EGA wheel on the 640 by 350 screen (mode 9), 80 by 25 text grid.
void drawEgaWheel(ChartState& state, Console& console);
// The VGA wheel on the 640 by 480 screen (mode 12), 80 by 60 text grid.
void drawVgaWheel(ChartState& state, Console& console);

// The EGA wheel's slot positions (x, y) by house and slot, as stored: 144
// numbers, house by house and slot by slot, y before x.
void loadSlotPositions(WheelState& wheel);

}  // namespace vimora
