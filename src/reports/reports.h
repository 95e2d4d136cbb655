// The three text reports, written to the report channel.
#pragma once

#include "core/chart_state.h"
#include "core/report_channel.h"

namespace vimora {

void printNatalReport(ChartState& state, ReportChannel& channel);
void printAspectTable(ChartState& state, ReportChannel& channel);
void printVimoraReport(ChartState& state, ReportChannel& channel);

}  // namespace vimora
