// Taking the snapshot of the displayed values, and the two ways of writing it
// back: before a chartwheel, and before the natal data report.
#pragma once

#include "core/chart_state.h"

namespace vimora {

// Copies the body longitudes and declinations (1..15), the cusps (1..13), the
// retrograde marks, the house text, the sidereal time text and the two
// direction texts. The computation takes it once the positions, the houses
// and the declinations stand, before the scoring; the entry form takes the
// date text itself.
void takeChartSnapshot(ChartState& state);

// Before a chartwheel: writes back every copy but the declinations, and the
// longitude and latitude magnitudes from the typed values.
void restoreChartSnapshot(ChartState& state);

// Before the natal data report: writes back the longitudes and declinations,
// the cusps, the house text and the retrograde marks.
void restoreNatalReportInputs(ChartState& state);

}  // namespace vimora
