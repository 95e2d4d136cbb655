#include "vimora/scoring.h"

namespace vimora {

void scoreHousePower(ChartState& state, Console& console) { (void)state, (void)console; }
void scoreAspects(ChartState& state, Console& console) { (void)state, (void)console; }
void sumBodyPower(ChartState& state) { (void)state; }
void scoreReceptions(ChartState& state, Console& console) { (void)state, (void)console; }
void scoreSignDignities(ChartState& state) { (void)state; }
void countCuspsPerSign(ChartState& state) { (void)state; }
void totalBySign(ChartState& state) { (void)state; }
void totalByHouse(ChartState& state) { (void)state; }

}  // namespace vimora
