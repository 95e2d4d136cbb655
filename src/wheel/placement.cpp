#include "wheel/placement.h"

#include <algorithm>
#include <cmath>

#include "astro/angles.h"
#include "wheel/wheel_drawing.h"

namespace vimora {

namespace {

constexpr int lastSlotIndex = 115;

bool slotIsTaken(const WheelState& wheel, int house, int slot) {
    const int index = vgaSlotsPerHouse * (house - 1) + slot;
    return index >= 0 && index <= lastSlotIndex && wheel.slotTaken[static_cast<std::size_t>(index)] != 0;
}

// The wheelCusp index of the cusp that opens a house.
int cuspIndexOfHouse(int house) { return house <= 9 ? house + 3 : house - 9; }

}  // namespace

std::vector<PlacedBody> chooseEgaSlots(const ChartState& state, WheelState& wheel) {
    buildPlacementList(state, wheel);
    std::vector<PlacedBody> placed;
    int previousHouse = 0;
    int slot = 0;
    for (std::size_t i = 10; i >= 1; --i) {
        const PlacementEntry& entry = wheel.placement[i];
        const int house = entry.house;
        if (house == 0) {
            previousHouse = 0;
            continue;
        }
        const int count = wheel.houseCount[static_cast<std::size_t>(house)];
        if (house == previousHouse) {
            if (count > egaSlotsPerHouse) continue;
            ++slot;
        } else {
            slot = 0;
            if (house == 3 || house == 9) slot = std::max(0, egaSlotsPerHouse - count);
        }
        previousHouse = house;
        placed.push_back({entry.body, house, slot, entry.longitude});
    }
    return placed;
}

void computeWheelHouseWidths(WheelState& wheel) {
    for (std::size_t i = 1; i <= 11; ++i) wheel.wheelHouseWidth[i] = normalizeDegrees(wheel.wheelCusp[i + 1] - wheel.wheelCusp[i]);
    wheel.wheelHouseWidth[12] = normalizeDegrees(wheel.wheelCusp[1] - wheel.wheelCusp[12]);
}

std::vector<PlacedBody> chooseVgaSlots(const ChartState& state, WheelState& wheel) {
    buildPlacementList(state, wheel);
    wheel.slotTaken.fill(0);
    std::vector<PlacedBody> placed;
    int previousHouse = 0;
    int group = 1;
    for (std::size_t i = 10; i >= 1; --i) {
        const PlacementEntry& entry = wheel.placement[i];
        const int house = entry.house;
        if (house != previousHouse) group = 1;
        previousHouse = house;
        if (house == 0) continue;
        const int count = wheel.houseCount[static_cast<std::size_t>(house)];
        if (count > vgaSlotsPerHouse) continue;
        const auto cusp = static_cast<std::size_t>(cuspIndexOfHouse(house));
        const double width = wheel.wheelHouseWidth[cusp];
        const double distance = normalizeDegrees(entry.longitude - wheel.wheelCusp[cusp]);
        // A planet beyond its house's width (its house text and the cusps
        // disagree) counts as at the end of the house.
        const double share = width > 0 ? std::clamp(9 / width * distance, 0.0, 9.0) : 0.0;
        int slot = static_cast<int>(std::trunc(share));
        if (slot >= vgaSlotsPerHouse - count + group) {
            const int earlier = slot - count + group;
            if (earlier >= 0 && earlier < vgaSlotsPerHouse && !slotIsTaken(wheel, house, earlier))
                slot = vgaSlotsPerHouse - 1 - count + group;
            else
                slot = vgaSlotsPerHouse - count;
        }
        slot = std::max(slot, 0);
        while (slotIsTaken(wheel, house, slot) && vgaSlotsPerHouse * (house - 1) + slot < lastSlotIndex) ++slot;
        ++group;
        wheel.slotTaken[static_cast<std::size_t>(vgaSlotsPerHouse * (house - 1) + slot)] = 1;
        placed.push_back({entry.body, house, slot, entry.longitude});
    }
    return placed;
}

}  // namespace vimora
