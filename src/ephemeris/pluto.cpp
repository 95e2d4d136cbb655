#include "ephemeris/pluto.h"

namespace vimora {

HeliocentricPosition plutoSeries(double) { return {}; }

}  // namespace vimora
