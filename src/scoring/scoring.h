// The Vimora scoring steps, in the order of the computation sequence. The
// steps that print the diagnostic listing write it on the console.
#pragma once

#include "core/chart_state.h"
#include "core/console.h"

namespace vimora {

void scoreHousePower(ChartState& state, Console& console);
void scoreAspects(ChartState& state, Console& console);
void sumBodyPower(ChartState& state);
void scoreReceptions(ChartState& state, Console& console);
void scoreSignDignities(ChartState& state);
void countCuspsPerSign(ChartState& state);
void totalBySign(ChartState& state);
void totalByHouse(ChartState& state);

// Every step above, in that order.
void runScoringSteps(ChartState& state, Console& console);

}  // namespace vimora
