// The birth's zone given by name: a zone of the tz database or a place of
// the atlas, read at the birth's local date and clock time.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/chart_state.h"
#include "places/atlas.h"
#include "places/time_zones.h"

namespace vimora {

// The local civil time of the birth as the chart reads it: the date, and
// the clock time HH.MM (12.xx being just after midnight or noon) with its
// half of the day (`ampmText`).
CivilMinute birthCivilMinute(const ChartState& state);

// Hours behind Greenwich of the local mean time at a longitude DDD.MM (west
// positive): its degrees and whole minutes as degrees, divided by 15.
double localMeanTimeHours(float longitudeValue);

// Sets `gmtClockTime` and `gmtDayNote` from the clock time, A/P and zone
// (on the 24-hour clock for a zone name beyond -12 to 12 hours).
void setGreenwichClock(ChartState& state);

// Takes one offset of the zone `zoneName` as the birth's zone: `timeZone`,
// the zone members and the Greenwich clock. A local mean time is taken from
// the longitude when `longitudeKnown`, else from the tz database's own.
void applyZoneOffset(ChartState& state, const std::string& zoneName, const ZoneOffset& offset, bool longitudeKnown);

// Clears the zone members, for a zone typed as a number.
void clearZoneName(ChartState& state);

// A zone as words: "4 hours behind Greenwich", "5:30 hours ahead of
// Greenwich", "0:19:32 hours ahead of Greenwich", "Greenwich time".
std::string offsetWords(double hoursBehind);

// "Zone America/New_York: EDT, 4 hours behind Greenwich (daylight saving)";
// empty when the zone was typed as a number.
std::string zoneNote(const ChartState& state);

// "Place Goshen, New York, United States: 41.24 N, 74.19 W"; empty when no
// place was chosen.
std::string placeNote(const ChartState& state);

// "Goshen, New York, United States": the name, the region's name where one
// is known, and the country's name.
std::string placeTitle(const Place& place);

// A longitude or latitude in whole arcminutes (east, north positive) as the
// form's texts DDD.MM (west positive) and DD.MM (north positive).
std::string longitudeTextOf(int eastMinutes);
std::string latitudeTextOf(int northMinutes);

// "41.24 N, 74.19 W": degrees and minutes with the hemispheres.
std::string coordinatesText(int northMinutes, int eastMinutes);

// Takes a place's longitude and latitude as if typed, and its title.
void applyPlaceCoordinates(ChartState& state, const Place& place);

// The atlas of places, opened at its first use; a problem (the file missing
// or damaged) is kept for the message.
class PlaceFinder {
public:
    // Nothing when the atlas cannot be opened.
    Atlas* atlas();
    const std::string& problem() const { return problem_; }

private:
    bool tried_ = false;
    std::unique_ptr<Atlas> atlas_;
    std::string problem_;
};

}  // namespace vimora
