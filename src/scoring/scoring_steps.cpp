#include "scoring/scoring.h"

namespace vimora {

void runScoringSteps(ChartState& state, Console& console) {
    scoreHousePower(state, console);
    scoreAspects(state, console);
    sumBodyPower(state);
    scoreReceptions(state, console);
    scoreSignDignities(state);
    countCuspsPerSign(state);
    totalBySign(state);
    totalByHouse(state);
}

}  // namespace vimora
