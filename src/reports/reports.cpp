#include "reports/reports.h"

namespace vimora {

void printNatalReport(ChartState& state, ReportChannel& channel) { (void)state, (void)channel; }
void printAspectTable(ChartState& state, ReportChannel& channel) { (void)state, (void)channel; }
void printVimoraReport(ChartState& state, ReportChannel& channel) { (void)state, (void)channel; }

bool reportAvailable(int menuChoice) { (void)menuChoice; return false; }

}  // namespace vimora
