#include <gtest/gtest.h>

#include "chart_fixture.h"
#include "scoring/scoring.h"

namespace vimora {
namespace {

constexpr double virgo = 160;  // a dignity sign of Mercury alone

// Every planet in Virgo except the two placed: no reception among the rest.
ChartState receptionChart(int first, double firstLongitude, int second, double secondLongitude) {
    ChartState state = defaultChart();
    for (std::size_t b = 1; b <= 10; ++b) state.bodyLongitude[b] = virgo;
    state.bodyLongitude[static_cast<std::size_t>(first)] = firstLongitude;
    state.bodyLongitude[static_cast<std::size_t>(second)] = secondLongitude;
    return state;
}

struct ReceptionCase {
    const char* what;
    int first;
    double firstLongitude;
    int second;
    double secondLongitude;
    bool reception;
};

TEST(ScoreReceptions, EachPlanetInADignitySignOfTheOther) {
    const ReceptionCase cases[] = {
        {"Sun in Cancer, Moon in Leo", 1, 100, 10, 130, true},
        {"Sun in Cancer, Moon in Aries", 1, 100, 10, 10, true},
        {"Sun in Taurus, Venus in Cancer", 1, 40, 3, 100, false},
        {"Mars in Capricorn, Saturn in Aries", 4, 280, 6, 10, true},
        {"Venus in Pisces, Jupiter in Libra", 3, 340, 5, 190, true},
        {"Jupiter and Neptune in Pisces", 5, 335, 8, 350, true},
        {"Mercury and Uranus in Gemini", 2, 65, 7, 80, true},
    };
    for (const ReceptionCase& c : cases) {
        ChartState state = receptionChart(c.first, c.firstLongitude, c.second, c.secondLongitude);
        HeadlessConsole console;
        scoreReceptions(state, console);
        const double expected = c.reception ? 5 : 0;
        for (int b = 1; b <= 10; ++b) {
            const bool placed = b == c.first || b == c.second;
            EXPECT_EQ(state.bodyHarmony[static_cast<std::size_t>(b)], placed ? expected : 0)
                << c.what << ", body " << b;
            EXPECT_EQ(state.bodyDiscord[static_cast<std::size_t>(b)], 0) << c.what;
            EXPECT_EQ(state.bodyAspectPower[static_cast<std::size_t>(b)], 0) << c.what;
        }
    }
}

TEST(ScoreReceptions, SeveralReceptionsListedSunFirstThenMoon) {
    // The Moon in Leo receives the Sun and Pluto, both in Cancer.
    ChartState state = receptionChart(1, 100, 10, 130);
    state.bodyLongitude[9] = 110;
    state.bodyHarmony[10] = 2;  // added to what the earlier steps left
    RecordingConsole console;
    console.setColor(14, 0);
    scoreReceptions(state, console);

    EXPECT_EQ(state.bodyHarmony[1], 5);
    EXPECT_EQ(state.bodyHarmony[9], 5);
    EXPECT_EQ(state.bodyHarmony[10], 12);
    const std::vector<std::string> expected = {
        listingRow("SUN       receives MOON", 65, "  5.00"),
        listingRow("MOON      receives PLUTO", 65, "  5.00"),
    };
    EXPECT_EQ(console.lines, expected);
    EXPECT_EQ(console.colours, (std::vector<int>{14, 14}));
}

TEST(ScoreReceptions, ListingOffPrintsNothing) {
    ChartState state = receptionChart(1, 100, 10, 130);
    state.chartSettings[15] = 0;
    RecordingConsole console;
    scoreReceptions(state, console);
    EXPECT_EQ(state.bodyHarmony[1], 5);
    EXPECT_TRUE(console.lines.empty());
}

}  // namespace
}  // namespace vimora
