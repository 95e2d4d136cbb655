#include "reports/reports.h"

#include "reports/report_common.h"

namespace vimora {

bool reportOnScreen(const ChartState& state) { return state.outputMode == "S"; }

std::string houseSystemName(const std::string& houseSystemCode) {
    return houseSystemCode == "O" ? "Porphyry" : "Placidus";
}

void setReportColour(ReportChannel& channel, int foreground) { channel.console().setColor(foreground, 0); }

}  // namespace vimora
