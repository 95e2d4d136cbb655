// House power of the ten planets.
//
// A planet on the cusp of house h has houseBasePower[h]; the power falls in a
// straight line by housePowerFalloff[h] across the house:
//   power = base - (falloff * arc / width)
// with arc = bodyCuspDistance (degrees from the cusp forward to the planet)
// and width = houseWidth[h] (degrees), the single-precision weights widened
// exactly. The Ascendant, the Midheaven and bodies 11 to 13 get none.
#include "scoring/chart_reading.h"
#include "scoring/listing.h"
#include "scoring/scoring.h"
#include "scoring/settings.h"

namespace vimora {

namespace {

double housePowerOf(const ChartState& state, int planet) {
    const int house = planetHouse(state, planet);
    if (house == 0) return 0.0;
    const auto h = static_cast<std::size_t>(house);
    const double base = double(state.houseBasePower[h]);
    const double falloff = double(state.housePowerFalloff[h]);
    const double arc = state.bodyCuspDistance[static_cast<std::size_t>(planet)];
    const double width = state.houseWidth[h];
    // A house of no width (two equal cusps) leaves its planet on the cusp.
    if (width == 0.0) return base;
    return base - (falloff * arc / width);
}

}  // namespace

void scoreHousePower(ChartState& state, Console& console) {
    const bool listing = diagnosticListingOn(state);
    console.setColor(11, 0);
    for (int planet = body::sun; planet <= body::moon; ++planet) {
        const double power = housePowerOf(state, planet);
        state.bodyHousePower[static_cast<std::size_t>(planet)] = power;
        if (listing) {
            printListingLine(console, ListingText{"House Power for ", bodyNameView(state, planet)}, listingPowerColumn, power);
        }
    }
    if (listing) console.newLine();
}

}  // namespace vimora
