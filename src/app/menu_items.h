// The menu items that write all reports to a disk file, print the Vimora
// report, and hand the terminal to the user's shell.
#pragma once

#include <string>
#include <vector>

#include "core/chart_state.h"
#include "core/console.h"
#include "core/report_channel.h"

namespace vimora {

void writeReportsToDisk(ChartState& state, ReportChannel& channel);
void printVimoraToPrinter(ChartState& state, ReportChannel& channel);
void shellOut(Console& console, const std::vector<std::string>& shellCommand);

// Shows a message on the bottom rows and waits for a key.
void showMessage(Console& console, const std::string& message);

}  // namespace vimora
