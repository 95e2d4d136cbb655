// Small pieces shared by the three text reports.
#pragma once

#include <string>

#include "core/chart_state.h"
#include "core/report_channel.h"

namespace vimora {

// True when the report goes to the screen ("S"); disk and printer see no
// screen clears, colours of their own or key waits.
bool reportOnScreen(const ChartState& state);

// The name of the house system the cusps were computed with: "Porphyry" for
// code "O" (used where Placidus has no solution), otherwise "Placidus".
std::string houseSystemName(const std::string& houseSystemCode);

// Sets the foreground colour (background 0) of what follows on the screen.
void setReportColour(ReportChannel& channel, int foreground);

// Writes a position as nine characters on the current line of the report
// channel, without ending it: degree "##", blank, sign code, blank, minute
// "##" (for example "14 LEO 32").
void printPosition(const ChartState& state, ReportChannel& channel, double longitude);

}  // namespace vimora
