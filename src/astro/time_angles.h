// Greenwich time, Julian day, centuries, sidereal time, obliquity, Midheaven
// and Ascendant of the birth moment.
#pragma once

#include "core/chart_state.h"

namespace vimora {

// Julian day number (a whole number) of a civil date: the Julian calendar up
// to 1582 October 15 as typed, the Gregorian calendar after it.
double julianDayNumberOf(int year, int month, int day);

// Writes the whole hours, minutes and seconds (cut, not rounded) of the
// displayed sidereal time from the local sidereal time in degrees; a southern
// birth (latitude below 0) shows it 12 hours later.
void setSiderealClock(ChartState& state, double siderealDegrees, double latitude);

// Reads the typed birth data (clockTime, ampmText, timeZone, the date,
// longitudeValue west positive, latitudeValue north positive,
// latitudeDirection) and writes utDayFraction (days), julianDayNumber,
// julianCenturies (from JD 2415020.0), ramc (radians), negObliquity (radians),
// midheavenLongitude and ascendantLongitude (degrees), negLatitude (radians,
// never exactly 0), the two typed magnitudes and the whole hours, minutes and
// seconds of the displayed sidereal time.
void computeTimeAndAngles(ChartState& state);

}  // namespace vimora
