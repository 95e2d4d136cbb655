// The chartwheels: EGA (640 by 350) and VGA (640 by 480).
#pragma once

#include "shell/chart_state.h"
#include "shell/console.h"

namespace vimora {

void showEgaWheel(ChartState& state, Console& console);
void showVgaWheel(ChartState& state, Console& console);

// False while the wheels are not built yet.
bool wheelsAvailable();

}  // namespace vimora
