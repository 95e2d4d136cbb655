#include "wheel/wheels.h"

namespace vimora {

void showEgaWheel(ChartState& state, Console& console) { (void)state, (void)console; }
void showVgaWheel(ChartState& state, Console& console) { (void)state, (void)console; }

bool wheelsAvailable() { return false; }

}  // namespace vimora
