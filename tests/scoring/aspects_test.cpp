#include <gtest/gtest.h>

#include <algorithm>

#include "chart_fixture.h"
#include "scoring/aspects.h"
#include "scoring/scoring.h"

namespace vimora {
namespace {

constexpr Orbs lightAngular = {4, 6, 8, 12, 15};
constexpr Orbs lightCadent = {2, 4, 6, 8, 11};
constexpr Orbs planetCadent = {1, 3, 5, 6, 8};

struct AspectCase {
    double d;
    Orbs orbs;
    AspectKind kind;
    double strength;
};

TEST(FindAspect, FirstMatchingAspectWithItsStrength) {
    const Orbs sunMars = pairOrbs(lightAngular, planetCadent);  // Sun in 10, Mars in 3
    const AspectCase cases[] = {
        {131, sunMars, AspectKind::sesquiquadrate, 2},  // within the trine's orb but past 130
        {130, sunMars, AspectKind::trine, 2},
        {129, sunMars, AspectKind::trine, 3},
        {129, lightCadent, AspectKind::none, 0},  // between trine 112-128 and sesquiquadrate 131-139
        {128, lightCadent, AspectKind::trine, 0},
        {131, lightCadent, AspectKind::sesquiquadrate, 0},
        {0, planetCadent, AspectKind::conjunction, 8},
        {8, planetCadent, AspectKind::conjunction, 0},
        {30, planetCadent, AspectKind::semiSextile, 1},
        {44, planetCadent, AspectKind::semiSquare, 2},
        {63, planetCadent, AspectKind::sextile, 2},
        {84, planetCadent, AspectKind::square, 0},
        {150.5, planetCadent, AspectKind::quincunx, 0.5},
        {172, planetCadent, AspectKind::opposition, 0},
        {180, planetCadent, AspectKind::opposition, 8},
        {171, planetCadent, AspectKind::none, 0},
        {20, planetCadent, AspectKind::none, 0},
    };
    for (const AspectCase& c : cases) {
        const FoundAspect found = findAspect(c.d, c.orbs);
        EXPECT_EQ(found.kind, c.kind) << "d = " << c.d;
        EXPECT_EQ(found.strength, c.strength) << "d = " << c.d;
    }
}

TEST(FindAspect, SeparationIsTheShorterArc) {
    EXPECT_EQ(separation(350, 10), 20);
    EXPECT_EQ(separation(10, 350), 20);
    EXPECT_EQ(separation(90, 270), 180);
    EXPECT_EQ(separation(359, 181), 178);
}

TEST(FindAspect, ParallelsAndContraParallelsBelowOneDegree) {
    const Orbs orbs = {3, 5, 7, 10, 12};
    EXPECT_NEAR(parallelStrength(10.2, -10.7, orbs), 0.5 * 12, 1e-12);
    EXPECT_EQ(parallelStrength(-4.0, -4.0, orbs), 12);
    EXPECT_EQ(parallelStrength(2.0, 3.0, orbs), 0);  // exactly 1 apart is no parallel
    EXPECT_EQ(parallelStrength(-2.0, 3.5, orbs), 0);
}

TEST(BodyOrbs, ByHouseKindAndLights) {
    ChartState state = defaultChart();
    setPlanetHouse(state, 2, 1);   // Mercury
    setPlanetHouse(state, 10, 4);  // Moon
    setPlanetHouse(state, 1, 5);   // Sun
    setPlanetHouse(state, 5, 9);   // Jupiter
    setPlanetHouse(state, 6, 11);  // Saturn
    EXPECT_EQ(bodyOrbs(state, 2), lightAngular);
    EXPECT_EQ(bodyOrbs(state, 10), lightAngular);
    EXPECT_EQ(bodyOrbs(state, 1), (Orbs{3, 5, 7, 10, 13}));
    EXPECT_EQ(bodyOrbs(state, 5), planetCadent);
    EXPECT_EQ(bodyOrbs(state, 6), (Orbs{2, 4, 6, 8, 10}));
    EXPECT_EQ(bodyOrbs(state, 14), (Orbs{3, 5, 7, 10, 12}));
    EXPECT_EQ(bodyOrbs(state, 15), (Orbs{3, 5, 7, 10, 12}));

    state.chartSettings[16] = 0;  // only the Sun and the Moon are lights
    EXPECT_EQ(bodyOrbs(state, 2), (Orbs{3, 5, 7, 10, 12}));
    EXPECT_EQ(bodyOrbs(state, 10), lightAngular);
}

// Two bodies under test; every other scored body stands at one parking place
// chosen to form no aspect and no parallel with either of them. The nodes and
// the Part of Fortune stand on the first body, which would give it a
// conjunction and a parallel if they were scored.
struct PairCase {
    const char* name;
    int first, firstHouse;
    double firstLongitude, firstDeclination;
    int second, secondHouse;
    double secondLongitude, secondDeclination;
    double parking;
    double power, harmony, discord;  // the same on both sides
};

ChartState pairChart(const PairCase& c) {
    ChartState state = defaultChart();
    for (int b = 1; b <= 15; ++b) {
        placeBody(state, b, c.parking, 40);
        if (b <= 10) setPlanetHouse(state, b, 3);
    }
    placeBody(state, c.first, c.firstLongitude, c.firstDeclination);
    placeBody(state, c.second, c.secondLongitude, c.secondDeclination);
    setPlanetHouse(state, c.first, c.firstHouse);
    setPlanetHouse(state, c.second, c.secondHouse);
    for (int b = 11; b <= 13; ++b) placeBody(state, b, c.firstLongitude, c.firstDeclination);
    return state;
}

class PairScores : public ::testing::TestWithParam<PairCase> {};

TEST_P(PairScores, BothSidesScoreThePair) {
    const PairCase& c = GetParam();
    ChartState state = pairChart(c);
    HeadlessConsole console;
    scoreAspects(state, console);
    for (int b : {c.first, c.second}) {
        const auto i = static_cast<std::size_t>(b);
        EXPECT_NEAR(state.bodyAspectPower[i], c.power, 1e-12) << "body " << b;
        EXPECT_NEAR(state.bodyHarmony[i], c.harmony, 1e-12) << "body " << b;
        EXPECT_NEAR(state.bodyDiscord[i], c.discord, 1e-12) << "body " << b;
    }
    for (std::size_t b = 11; b <= 13; ++b) {
        EXPECT_EQ(state.bodyAspectPower[b], 0);
        EXPECT_EQ(state.bodyHarmony[b], 0);
        EXPECT_EQ(state.bodyDiscord[b], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PairScores,
    ::testing::Values(
        // Square, pair orb D = 12: 12 by kind and 6 more for Saturn.
        PairCase{"SunSquareSaturn", 1, 1, 0, 0, 6, 6, 90, 5, 160, 12, 0, 18},
        // Trine 3 from exact, pair orb D = 12: 9 by kind and 4.5 for Jupiter.
        PairCase{"JupiterTrineMoon", 5, 9, 0, 0, 10, 4, 123, 5, 20, 9, 13.5, 0},
        PairCase{"SunMarsSesquiquadrateAt131", 1, 10, 0, 0, 4, 3, 131, 5, 200, 2, 0, 2.5},
        PairCase{"SunMarsTrineAt130", 1, 10, 0, 0, 4, 3, 130, 5, 200, 2, 2, 0.5},
        PairCase{"CadentLightsAt129", 1, 3, 0, 0, 10, 6, 129, 5, 200, 0, 0, 0},
        PairCase{"CadentPlanetsConjunct", 7, 3, 0, 0, 8, 6, 0, 5, 20, 8, 0, 0},
        // Parallel of strength 0.5 * 8: a quarter each for Venus and Mars.
        PairCase{"VenusParallelMars", 3, 3, 0, 10.2, 4, 3, 50, -10.7, 255, 4, 1, 1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ScoreAspects, AnglesStartAtFifteenAndScoresAreReset) {
    ChartState state = defaultChart();
    for (int b = 1; b <= 15; ++b) {
        placeBody(state, b, 0, 20);
        if (b <= 10) setPlanetHouse(state, b, 3);
    }
    placeBody(state, 14, 20, 0);  // the Ascendant aspects nothing
    for (int b = 11; b <= 13; ++b) placeBody(state, b, 20, 0);
    for (std::size_t b = 1; b <= 15; ++b) {
        state.bodyHarmony[b] = 99;
        state.bodyDiscord[b] = 99;
        state.bodyAspectPower[b] = 99;
    }
    HeadlessConsole console;
    scoreAspects(state, console);
    EXPECT_EQ(state.bodyAspectPower[14], 15);
    EXPECT_EQ(state.bodyHarmony[14], 0);
    EXPECT_EQ(state.bodyDiscord[14], 0);
    EXPECT_GT(state.bodyAspectPower[15], 15);  // conjunct and parallel with the planets
    for (std::size_t b = 11; b <= 13; ++b) {
        EXPECT_EQ(state.bodyAspectPower[b], 0);
        EXPECT_EQ(state.bodyHarmony[b], 0);
        EXPECT_EQ(state.bodyDiscord[b], 0);
    }
}

TEST(ScoreAspects, ListsEachContributionInYellow) {
    ChartState state =
        pairChart({"SunSquareSaturn", 1, 1, 0, 0, 6, 6, 90, 5, 160, 12, 0, 18});
    placeBody(state, 3, 200, 0.5);  // Venus parallel to the Sun, no aspect
    RecordingConsole console;
    scoreAspects(state, console);

    const std::vector<std::string> sunBlock = {
        listingRow("SUN       declination VENUS", 50, "  7.50"),  // 0.5 * pair orb E = 15
        listingRow("SUN       harmony", 65, "  1.88"),
        listingRow("SUN       aspecting SATURN", 50, " 12.00"),
        listingRow("SUN       discord", 65, "-12.00"),
        listingRow("SUN       discord", 65, " -6.00"),
        "",
    };
    ASSERT_GE(console.lines.size(), sunBlock.size());
    for (std::size_t k = 0; k < sunBlock.size(); ++k) {
        EXPECT_EQ(console.lines[k], sunBlock[k]) << "line " << k;
        if (!sunBlock[k].empty()) {
            EXPECT_EQ(console.colours[k], 14) << "line " << k;
        }
    }
    EXPECT_EQ(console.foreground(), 14);
    // One empty line closes the block of each of the twelve scored bodies.
    EXPECT_EQ(std::count(console.lines.begin(), console.lines.end(), ""), 12);
}

}  // namespace
}  // namespace vimora
