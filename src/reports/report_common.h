// Small pieces shared by the three text reports.
#pragma once

#include <string>

#include "shell/chart_state.h"
#include "shell/report_channel.h"

namespace vimora {

// True when the report goes to the screen ("S"); disk and printer see no
// screen clears, colours of their own or key waits.
bool reportOnScreen(const ChartState& state);

// The name of the house system the cusps were computed with: "Porphyry" for
// code "O" (used where Placidus has no solution), otherwise "Placidus".
std::string houseSystemName(const std::string& houseSystemCode);

// Sets the foreground colour (background 0) of what follows on the screen.
void setReportColour(ReportChannel& channel, int foreground);

}  // namespace vimora
