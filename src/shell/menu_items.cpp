#include "shell/menu_items.h"

#include "reports/reports.h"

namespace vimora {

void showMessage(Console& console, const std::string& message) {
    console.setScreenMode(0);
    console.clearScreen();
    console.printAt(12, 1, 14, message);
    console.printAt(23, 28, 10, "Press any key to continue");
    waitForKey(console);
}

void writeReportsToDisk(ChartState& state, ReportChannel& channel) {
    (void)state;
    showMessage(channel.console(), "This item is not available yet.");
}

void printVimoraToPrinter(ChartState& state, ReportChannel& channel) {
    if (!reportAvailable(4)) {
        showMessage(channel.console(), "This item is not available yet.");
        return;
    }
    state.outputMode = "P";
    channel.open(state);
    printVimoraReport(state, channel);
    if (!channel.close()) showMessage(channel.console(), channel.lastProblem());
}

void shellOut(Console& console, const std::vector<std::string>& shellCommand) {
    if (console.runOutside(shellCommand) < 0) showMessage(console, "The shell could not be started.");
}

}  // namespace vimora
