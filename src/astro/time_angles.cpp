#include "astro/time_angles.h"

namespace vimora {

void computeTimeAndAngles(ChartState& state) { (void)state; }

}  // namespace vimora
