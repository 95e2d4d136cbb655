#include "astro/houses.h"

namespace vimora {

void computeHouseCusps(ChartState& state) { (void)state; }
void assignBodyHouses(ChartState& state) { (void)state; }
void computeAngleDeclinations(ChartState& state) { (void)state; }

}  // namespace vimora
