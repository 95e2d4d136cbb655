// Birth data given as texts (options of the command line, fields of a batch
// record), checked by the entry form's rules and stored as the form does.
#pragma once

#include <optional>
#include <string>

#include "core/chart_state.h"

namespace vimora {

// The birth data as texts, as a user would type them into the form.
struct BirthDataTexts {
    std::string name;
    std::string date;
    std::string time;
    std::string ampm;
    std::string zone;
    std::string longitude;
    std::string latitude;
};

// The first field the form would refuse, by its column name (name, date,
// time, ampm, zone, lon, lat), and the rule it broke.
struct FieldRefusal {
    std::string field;
    std::string rule;
};

// Checks the texts and stores them in the chart state; nothing is stored
// when a field is refused. With `zoneByName` the zone text is not read: a
// zone given by name sets the zone afterwards.
std::optional<FieldRefusal> applyBirthData(ChartState& state, const BirthDataTexts& given, bool zoneByName = false);

}  // namespace vimora
