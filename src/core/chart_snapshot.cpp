#include "core/chart_snapshot.h"

#include <cmath>

namespace vimora {

void takeChartSnapshot(ChartState& state) {
    ChartSnapshot& s = state.snapshot;
    s.savedLongitudeDirection = state.longitudeDirection;
    s.savedLatitudeDirection = state.latitudeDirection;
    s.savedSiderealTimeText = state.siderealTimeText;
    for (int i = 1; i <= 13; ++i) s.savedHouseCusp[i] = state.houseCusp[i];
    s.savedBodyHouseText = state.bodyHouseText;
    for (int i = 1; i <= 15; ++i) {
        s.savedBodyLongitude[i] = state.bodyLongitude[i];
        s.savedBodyDeclination[i] = state.bodyDeclination[i];
    }
    s.savedRetrogradeMarks = state.retrogradeMarks;
}

void restoreChartSnapshot(ChartState& state) {
    const ChartSnapshot& s = state.snapshot;
    for (int i = 1; i <= 13; ++i) state.houseCusp[i] = s.savedHouseCusp[i];
    for (int i = 1; i <= 15; ++i) state.bodyLongitude[i] = s.savedBodyLongitude[i];
    state.retrogradeMarks = s.savedRetrogradeMarks;
    state.birthDateText = s.savedBirthDateText;
    state.siderealTimeText = s.savedSiderealTimeText;
    state.bodyHouseText = s.savedBodyHouseText;
    state.longitudeMagnitude = std::fabs(static_cast<double>(state.longitudeValue));
    state.latitudeMagnitude = std::fabs(static_cast<double>(state.latitudeValue));
    state.longitudeDirection = s.savedLongitudeDirection;
    state.latitudeDirection = s.savedLatitudeDirection;
}

void restoreNatalReportInputs(ChartState& state) {
    const ChartSnapshot& s = state.snapshot;
    for (int i = 1; i <= 15; ++i) {
        state.bodyLongitude[i] = s.savedBodyLongitude[i];
        state.bodyDeclination[i] = s.savedBodyDeclination[i];
    }
    for (int i = 1; i <= 13; ++i) state.houseCusp[i] = s.savedHouseCusp[i];
    state.bodyHouseText = s.savedBodyHouseText;
    state.retrogradeMarks = s.savedRetrogradeMarks;
}

}  // namespace vimora
