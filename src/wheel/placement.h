// Where each wheel puts its planets: the slot of each planet in its house.
#pragma once

#include <vector>

#include "core/chart_state.h"

namespace vimora {

struct PlacedBody {
    int body;   // BodyIndex 1..10
    int house;  // HouseIndex 1..12
    int slot;   // 0..5 on the EGA wheel, 0..8 on the VGA wheel
    double longitude;
};

// The EGA wheel's placement, in drawing order (increasing longitude): the
// planets of a house take slots 0, 1, 2 ... of the house's slot table; in
// houses 3 and 9 the group ends at slot 5. In a house of more than six
// planets only the first is placed. Fills the placement list and houseCount.
std::vector<PlacedBody> chooseEgaSlots(const ChartState& state, WheelState& wheel);

// The VGA wheel's placement: each planet takes the slot (3 degrees of the
// wheel each, nine a house) proportional to its distance from its house's
// cusp in wheelCusp, moved back where the planets still to come in its house
// would find no room, and on past slots already taken. Planets of a house
// of more than nine are left out. Needs wheelCusp and wheelHouseWidth; fills
// the placement list, houseCount and slotTaken.
std::vector<PlacedBody> chooseVgaSlots(const ChartState& state, WheelState& wheel);

// wheelHouseWidth from wheelCusp.
void computeWheelHouseWidths(WheelState& wheel);

}  // namespace vimora
