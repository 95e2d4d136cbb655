// The program's top level: start-up, title, entry form, the computation
// sequence with its snapshot, and the main menu loop.
#pragma once

#include <string>
#include <vector>

#include "core/chart_snapshot.h"
#include "core/chart_state.h"
#include "core/console.h"
#include "core/report_channel.h"

namespace vimora {

// What the program needs from its surroundings, fixed by the caller.
struct ProgramEnvironment {
    std::vector<std::string> printerCommand{"lp"};
    std::vector<std::string> shellCommand{"/bin/sh"};
    // The ephemeris of every chart of the run.
    EphemerisMode ephemerisMode = EphemerisMode::series;
};

// The whole life of the program; returns when the user picks item 9.
void runProgram(ChartState& state, Console& console, const ProgramEnvironment& environment);

void showTitleScreen(Console& console);
void showComputingNotice(Console& console);
// The computation sequence, snapshot included, with the ephemeris the chart
// state names; the scoring steps list their contributions on the console.
// False when that ephemeris cannot compute the chart's moment (the precise
// one outside the years it covers): the chart state then holds no chart.
bool runChartComputation(ChartState& state, Console& console);
// Draws the menu and reads one key: its digit, or -1 for any other key.
int showMainMenu(const ChartState& state, Console& console, ReportChannel& channel);

}  // namespace vimora
