/*
 * Builds the charts that the wheel tests draw, and counts pixels in the result. One chart comes
 * from entering the typical road's birth data and running the chart computation; the other is laid
 * out by hand, with initEqualHouses resetting the state and then calling placePlanet for bodies 1
 * to 10. Tests move single planets by calling placePlanet again, which has to follow
 * initEqualHouses because that resets every position.
 */
#include "wheel/wheel_fixture.h"

#include <cmath>

#include "app/program.h"
#include "scoring/settings.h"
#include "support/typical_road.h"

namespace vimora::testing {

void computeTypicalRoad(ChartState& state, const std::string& name) {
    HeadlessConsole console;
    initChartState(state);
    loadDefaultSettings(state);
    state.personName = name;
    enterTypicalRoad(state);
    runChartComputation(state, console);
    restoreChartSnapshot(state);
}

void initEqualHouses(ChartState& state) {
    initChartState(state);
    loadDefaultSettings(state);
    // Label order: index 1 is the 10th house, index 4 the 1st.
    for (int i = 1; i <= 12; ++i) {
        // Turns the label index into a house number: 1 gives 9 % 12 + 1 = 10 with its cusp at 270
        // degrees, and 4 gives 12 % 12 + 1 = 1 with its cusp at 0.
        const int house = (i + 8) % 12 + 1;
        state.houseCusp[std::size_t(i)] = (house - 1) * 30.0;
    }
    state.ampmText = "P.M.";
    state.birthDateText = "01 JAN 2000";
    state.siderealTimeText = "12:00:00";
    state.longitudeDirection = "WEST";
    state.latitudeDirection = "NORTH";
    state.houseSystemCode = HouseSystem::placidus;
    // Steps of 36 degrees from 5 to 329 put no two planets in one house; the 6th and 12th stay
    // empty.
    for (int body = 1; body <= 10; ++body) placePlanet(state, body, (body - 1) * 36.0 + 5);
}

void placePlanet(ChartState& state, int body, double longitude) {
    state.bodyLongitude[std::size_t(body)] = longitude;
    // A planet on a cusp belongs to the house that starts there: 30 degrees gives the 2nd. A
    // longitude of 360 would give 13, so callers stay below it.
    const int house = static_cast<int>(std::floor(longitude / 30)) + 1;
    std::string field = (house < 10 ? " " : "") + std::to_string(house) + "XX HOUSE";
    state.bodyHouseText.replace(std::size_t(body - 1) * 10, 10, field);
}

int countColour(const GraphicsScreen& screen, int x, int y, int width, int height, int colour) {
    int count = 0;
    for (int dy = 0; dy < height; ++dy)
        for (int dx = 0; dx < width; ++dx) count += screen.pixel(x + dx, y + dy) == colour ? 1 : 0;
    return count;
}

int countLit(const GraphicsScreen& screen, int x, int y, int width, int height) {
    return width * height - countColour(screen, x, y, width, height, 0);
}

}  // namespace vimora::testing
