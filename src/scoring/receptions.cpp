// Mutual receptions: two planets each standing in a dignity sign of the
// other. Each pair is tested once, the earlier of the two in the order Sun,
// Moon, Mercury, ..., Pluto first, and a reception adds 5 harmony to both.
#include "scoring/chart_reading.h"
#include "scoring/dignities.h"
#include "scoring/listing.h"
#include "scoring/scoring.h"
#include "scoring/settings.h"

namespace vimora {

namespace {

constexpr double receptionHarmony = 5.0;

// Place of a planet in the order Sun, Moon, Mercury, ..., Pluto.
int receptionRank(int planet) { return planet == body::sun ? 0 : planet == body::moon ? 1 : planet; }

}  // namespace

void scoreReceptions(ChartState& state, Console& console) {
    const bool listing = diagnosticListingOn(state);
    Indexed<int, 10> signs{};
    for (int planet = body::sun; planet <= body::moon; ++planet) {
        signs[static_cast<std::size_t>(planet)] = signOf(state.bodyLongitude[static_cast<std::size_t>(planet)]);
    }
    for (int first = body::sun; first <= body::moon; ++first) {
        const int firstSign = signs[static_cast<std::size_t>(first)];
        for (int second = body::sun; second <= body::moon; ++second) {
            if (receptionRank(second) <= receptionRank(first)) continue;
            const int secondSign = signs[static_cast<std::size_t>(second)];
            if (!isDignitySign(first, secondSign) || !isDignitySign(second, firstSign)) continue;
            state.bodyHarmony[static_cast<std::size_t>(first)] += receptionHarmony;
            state.bodyHarmony[static_cast<std::size_t>(second)] += receptionHarmony;
            if (listing) {
                printListingLine(console, ListingText{bodyNameView(state, first), "receives ", bodyNameView(state, second)},
                                 listingScoreColumn, "  5.00");
            }
        }
    }
}

}  // namespace vimora
