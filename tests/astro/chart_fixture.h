// Birth data as the entry form stores it, for the time and house tests.
#pragma once

#include <cmath>
#include <string>

#include "core/chart_state.h"
#include "support/typical_road.h"

namespace vimora::testing {

// The typical road: 02 SEP 1990, 2.45 P.M., zone 5, 74.20 west, 41.52 north.
inline ChartState typicalBirth() {
    ChartState state;
    initChartState(state);
    enterTypicalRoad(state);
    return state;
}

inline void setLatitude(ChartState& state, float latitude) {
    state.latitudeValue = latitude;
    state.latitudeDirection = latitude < 0 ? "SOUTH" : "NORTH";
}

// Ascendant and Midheaven by the closed formulas, degrees, from RAMC,
// obliquity and latitude in radians: a check independent of the rotation
// chain the program uses.
inline double closedAscendant(double ramc, double obliquity, double latitude) {
    const double a = std::atan2(std::cos(ramc), -(std::sin(ramc) * std::cos(obliquity) +
                                                  std::tan(latitude) * std::sin(obliquity)));
    return std::fmod(a * 180 / 3.1415926535 + 720, 360);
}

inline double closedMidheaven(double ramc, double obliquity) {
    const double m = std::atan2(std::sin(ramc), std::cos(ramc) * std::cos(obliquity));
    return std::fmod(m * 180 / 3.1415926535 + 720, 360);
}

}  // namespace vimora::testing
