#include "reports/reports.h"

#include "reports/report_common.h"

#include "astro/angles.h"

namespace vimora {

bool reportOnScreen(const ChartState& state) { return state.outputMode == "S"; }

std::string houseSystemName(const std::string& houseSystemCode) {
    return houseSystemCode == "O" ? "Porphyry" : "Placidus";
}

void setReportColour(ReportChannel& channel, int foreground) { channel.console().setColor(foreground, 0); }

void printPosition(const ChartState& state, ReportChannel& channel, double longitude) {
    const ZodiacPosition p = splitLongitude(longitude);
    channel.printUsing("##", p.degreeInSign, false);
    channel.printText(" ", false);
    channel.printText(tableField(state.signCodes, static_cast<int>(p.signNumber), 3), false);
    channel.printText(" ", false);
    channel.printUsing("##", p.minuteOfDegree, false);
}

}  // namespace vimora
