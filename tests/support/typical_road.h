// The birth data of the typical road as the entry form leaves them: 02 SEP
// 1990, 2.45 P.M., zone 5, longitude 74.20 west, latitude 41.52 north.
#pragma once

#include "astro/angles.h"
#include "core/chart_state.h"

namespace vimora::testing {

inline void enterTypicalRoad(ChartState& state) {
    state.birthDateText = "02 SEP 1990";
    state.snapshot.savedBirthDateText = "02 SEP 1990";
    state.birthDay = 2;
    state.birthMonth = 9;
    state.birthYear = 1990;
    state.clockTime = 2.45f;
    state.ampmLetter = "P";
    state.ampmText = "P.M.";
    state.timeZone = 5;
    state.gmtClockTime =
        static_cast<float>(decimalToDdmm(double(state.timeZone) + ddmmToDecimal(double(state.clockTime))));
    state.gmtDayNote = "PM";
    state.longitudeText = "74.20";
    state.longitudeValue = 74.20f;
    state.longitudeDirection = "WEST";
    state.latitudeText = "41.52";
    state.latitudeValue = 41.52f;
    state.latitudeDirection = "NORTH";
    state.houseSystemCode = HouseSystem::placidus;
}

}  // namespace vimora::testing
