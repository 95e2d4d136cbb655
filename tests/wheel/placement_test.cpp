// Where the wheels put the planets: slots by house, the rotation of the
// placement list, and the limits of a crowded house.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "wheel/placement.h"
#include "wheel/wheel_drawing.h"
#include "wheel/wheel_fixture.h"

namespace vimora {
namespace {

using testing::initEqualHouses;
using testing::placePlanet;

// Bodies count from 1. Longitudes are degrees from 0 up to but not including 360, the range for
// which placePlanet finds a house from 1 to 12.
struct Planet {
    int body;
    double longitude;
};

// Slots of the planets of one house, in drawing order, as body -> slot.
std::vector<std::pair<int, int>> slotsInHouse(const std::vector<PlacedBody>& placed, int house) {
    // Keeps the order of placed, so comparing with the expected pairs checks the drawing order as
    // well as the slots.
    std::vector<std::pair<int, int>> slots;
    for (const PlacedBody& p : placed)
        if (p.house == house) slots.emplace_back(p.body, p.slot);
    return slots;
}

// Writes a house into a planet's field of bodyHouseText.
void setHouse(ChartState& state, int body, int house) {
    // A field is ten characters wide, so a one-digit house gets a leading space: " 9XX HOUSE" but
    // "10XX HOUSE". Body 2 owns characters 10 to 19. Unlike placePlanet, this leaves the longitude
    // alone.
    const std::string field = (house < 10 ? " " : "") + std::to_string(house) + "XX HOUSE";
    state.bodyHouseText.replace(std::size_t(body - 1) * 10, 10, field);
}

struct EgaCase {
    const char* what;
    std::vector<Planet> planets;  // moved from the fixture's spread
    int house;
    std::vector<std::pair<int, int>> slots;
};

TEST(EgaPlacement, SlotsByHouse) {
    // A planet not listed stays where initEqualHouses put it, with no other planet in its house:
    // body 1 at 5 degrees in the 1st, body 3 at 77 in the 3rd. The case for house 9 therefore also
    // moves body 8, from 257 to 300 degrees, or it would be a third planet there.
    const std::vector<EgaCase> cases = {
        {"one planet", {}, 1, {{1, 0}}},
        {"two planets in one house", {{2, 10}}, 1, {{1, 0}, {2, 1}}},
        {"house 9 ends its group at slot 5", {{2, 245}, {3, 250}, {8, 300}}, 9, {{2, 4}, {3, 5}}},
        {"house 3 with one planet", {}, 3, {{3, 5}}},
        {"six planets fill the house", {{2, 6}, {3, 7}, {4, 8}, {5, 9}, {6, 10}}, 1,
         {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}}},
        {"seven planets: only the first", {{2, 6}, {3, 7}, {4, 8}, {5, 9}, {6, 10}, {7, 11}}, 1, {{1, 0}}},
    };
    for (const EgaCase& c : cases) {
        ChartState state;
        initEqualHouses(state);
        for (const Planet& p : c.planets) placePlanet(state, p.body, p.longitude);
        const auto placed = chooseEgaSlots(state, state.wheel);
        EXPECT_EQ(slotsInHouse(placed, c.house), c.slots) << c.what;
    }
}

TEST(EgaPlacement, HouseAcrossAriesKeepsItsPlanetsTogether) {
    ChartState state;
    initEqualHouses(state);
    // The 1st house runs from 345 to 15 degrees.
    for (int i = 1; i <= 12; ++i) state.houseCusp[std::size_t(i)] = std::fmod(state.houseCusp[std::size_t(i)] + 345, 360);
    // The house text left by initEqualHouses belongs to the unshifted cusps, so bodies 1 to 10 are
    // given houses 2 to 11 first; bodies 1 and 2 then go to the 1st.
    for (int body = 1; body <= 10; ++body) setHouse(state, body, body + 1);
    placePlanet(state, 1, 350);
    placePlanet(state, 2, 10);
    // Has to come after placePlanet, which reckons with the unshifted houses and writes the 12th
    // for 350 degrees.
    setHouse(state, 1, 1);
    setHouse(state, 2, 1);
    const auto placed = chooseEgaSlots(state, state.wheel);
    EXPECT_EQ(slotsInHouse(placed, 1), (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}}));
    // The ends of the list must lie in different houses; otherwise the planets of one house would
    // be split between its start and its end.
    EXPECT_NE(state.wheel.placement[1].house, state.wheel.placement[10].house);
    EXPECT_EQ(placed.size(), 10u);
}

TEST(Placement, AllPlanetsInOneHouseEndTheRotation) {
    ChartState state;
    initEqualHouses(state);
    // Longitudes run from 3.5 to 26 degrees, all in the 1st house, so the list has no change of
    // house at which a rotation could stop.
    for (int body = 1; body <= 10; ++body) placePlanet(state, body, 1 + body * 2.5);
    const auto ega = chooseEgaSlots(state, state.wheel);
    EXPECT_EQ(state.wheel.houseCount[1], 10);
    ASSERT_EQ(ega.size(), 1u);
    EXPECT_EQ(ega[0].slot, 0);
    // The widths are computed from wheelCusp, which initEqualHouses does not fill, so the cusps
    // are copied before computeWheelHouseWidths and the widths are ready before chooseVgaSlots.
    for (std::size_t i = 1; i <= 12; ++i) state.wheel.wheelCusp[i] = state.houseCusp[i];
    computeWheelHouseWidths(state.wheel);
    EXPECT_TRUE(chooseVgaSlots(state, state.wheel).empty());
}

TEST(Placement, PlanetWithoutHouseIsLeftOut) {
    ChartState state;
    initEqualHouses(state);
    // Blanks the ten characters of body 1 but keeps its longitude of 5 degrees, which shows that
    // the house is taken from the text and not worked out from the cusps.
    state.bodyHouseText.replace(0, 10, std::string(10, ' '));
    const auto placed = chooseEgaSlots(state, state.wheel);
    EXPECT_EQ(placed.size(), 9u);
    for (const PlacedBody& p : placed) EXPECT_NE(p.body, 1);
}

struct VgaCase {
    const char* what;
    std::vector<Planet> planets;
    int house;
    std::vector<std::pair<int, int>> slots;
};

TEST(VgaPlacement, SlotsFollowThePlaceInTheHouse) {
    // A 30-degree house has nine slots, so the wanted slot is the whole part of degrees / 30 * 9.
    // Planets at 10 and 11 degrees both want slot 3 (3.0 and 3.3), and the second moves on to 4.
    // Planets at 28 and 29 both want slot 8 (8.4 and 8.7), the last one, so the first steps back
    // to 7.
    const std::vector<VgaCase> cases = {
        {"15 degrees into a 30-degree house: the whole part of 4.5", {{1, 15}}, 1, {{1, 4}}},
        {"at the cusp", {{1, 0}}, 1, {{1, 0}}},
        {"colliding slots: the later planet takes the next free one", {{1, 10}, {2, 11}}, 1, {{1, 3}, {2, 4}}},
        {"late in the house: moved back to leave room", {{1, 28}, {2, 29}}, 1, {{1, 7}, {2, 8}}},
        {"a lone planet late in the house keeps its slot", {{1, 29.9}}, 1, {{1, 8}}},
        {"nine planets take all nine slots",
         {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}}, 1,
         {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 6}, {8, 7}, {9, 8}}},
    };
    for (const VgaCase& c : cases) {
        ChartState state;
        initEqualHouses(state);
        for (const Planet& p : c.planets) placePlanet(state, p.body, p.longitude);
        for (std::size_t i = 1; i <= 12; ++i) state.wheel.wheelCusp[i] = state.houseCusp[i];
        computeWheelHouseWidths(state.wheel);
        const auto placed = chooseVgaSlots(state, state.wheel);
        EXPECT_EQ(slotsInHouse(placed, c.house), c.slots) << c.what;
    }
}

TEST(VgaPlacement, HouseWidthsFollowTheCusps) {
    WheelState wheel;
    const double cusps[13] = {0, 270, 300, 330, 0, 30, 60, 90, 120, 150, 180, 210, 240};
    // Index 3, the 12th cusp, moves from 330 to 335 degrees, so the house before it widens to 335
    // - 300 = 35 and its own shrinks to 360 - 335 = 25.
    for (std::size_t i = 1; i <= 12; ++i) wheel.wheelCusp[i] = cusps[i] + (i == 3 ? 5 : 0);
    computeWheelHouseWidths(wheel);
    EXPECT_DOUBLE_EQ(wheel.wheelHouseWidth[2], 35);  // 11th to 12th cusp
    EXPECT_DOUBLE_EQ(wheel.wheelHouseWidth[3], 25);  // 12th to the 1st, across 0 Aries
    // The last index wraps round to the first: from 240 degrees at index 12 to 270 at index 1.
    EXPECT_DOUBLE_EQ(wheel.wheelHouseWidth[12], 30);
}

}  // namespace
}  // namespace vimora
