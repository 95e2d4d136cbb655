#include "ephemeris/ephemeris.h"

namespace vimora {

void computeEphemeris(ChartState& state) { (void)state; }

}  // namespace vimora
