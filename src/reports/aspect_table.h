// The aspect test of the aspect table.
#pragma once

#include "core/chart_state.h"

namespace vimora {

// The AspectKind code (1 none, 2 conjunction ... 11 quincunx) of two bodies
// whose ecliptic longitudes differ by `separation` degrees, folded into
// 0..180, with the aspect-table orbs of chartSettings 1 to 10. Each band
// includes both ends; where bands overlap, the conjunction wins over all,
// then quincunx, sesquiquadrate, semi-square, semi-sextile, opposition, trine,
// square and sextile.
int aspectInLongitude(const ChartState& state, double separation);

}  // namespace vimora
