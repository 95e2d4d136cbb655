// Charts for the precise tests, and where the data files are.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "astro/angles.h"
#include "astro/time_angles.h"
#include "core/chart_state.h"
#include "precise/ephemeris_files.h"
#include "precise/precise_chart.h"

namespace vimora::testing {

// Birth data as the form stores them: the date, the clock time HH.MM with
// A or P, the zone (hours behind Greenwich), longitude DDD.MM (west
// positive) and latitude DD.MM (north positive).
struct TypedBirth {
    int year, month, day;
    float clockTime;
    bool pm;
    float zone;
    float longitude;
    float latitude;
};

inline ChartState typedChart(const TypedBirth& birth) {
    ChartState state;
    initChartState(state);
    state.ephemerisMode = EphemerisMode::precise;
    state.birthYear = static_cast<std::int16_t>(birth.year);
    state.birthMonth = static_cast<std::int16_t>(birth.month);
    state.birthDay = static_cast<std::int16_t>(birth.day);
    state.clockTime = birth.clockTime;
    state.ampmText = birth.pm ? "P.M." : "A.M.";
    state.timeZone = birth.zone;
    state.longitudeValue = birth.longitude;
    state.longitudeDirection = birth.longitude < 0 ? "EAST" : "WEST";
    state.latitudeValue = birth.latitude;
    state.latitudeDirection = birth.latitude < 0 ? "SOUTH" : "NORTH";
    state.houseSystemCode = HouseSystem::placidus;
    return state;
}

// Time, houses and bodies of the precise mode; false when refused.
inline bool computePrecise(ChartState& state) {
    computeTimeAndAngles(state);
    computePreciseHouses(state);
    return computePreciseBodies(state);
}

// A chart at a Julian day (UT) at longitude and latitude 0.
inline ChartState chartAtJulianDay(double julianDayUt) {
    ChartState state = typedChart({2000, 1, 1, 12.00f, false, 0, 0, 0});
    computeTimeAndAngles(state);
    state.julianDayNumber = std::floor(julianDayUt + 0.5);
    state.utDayFraction = julianDayUt + 0.5 - state.julianDayNumber;
    computePreciseHouses(state);
    return state;
}

inline bool dataFilesInstalled() {
    return std::filesystem::exists(std::filesystem::path(defaultEphemerisFolder()) / "sepl_18.se1");
}

}  // namespace vimora::testing
