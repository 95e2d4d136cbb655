#include "vimora/settings.h"

namespace vimora {

void loadDefaultSettings(ChartState& state) { (void)state; }

}  // namespace vimora
