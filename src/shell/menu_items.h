// The menu items that write all reports to a disk file, print the Vimora
// report, and hand the terminal to the user's shell.
#pragma once

#include <string>
#include <vector>

#include "shell/chart_state.h"
#include "shell/console.h"
#include "shell/report_channel.h"

namespace vimora {

void writeReportsToDisk(ChartState& state, ReportChannel& channel);
void printVimoraToPrinter(ChartState& state, ReportChannel& channel);
void shellOut(Console& console, const std::vector<std::string>& shellCommand);

// Shows a message on the bottom rows and waits for a key.
void showMessage(Console& console, const std::string& message);

}  // namespace vimora
