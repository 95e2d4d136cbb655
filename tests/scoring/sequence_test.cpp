#include <gtest/gtest.h>

#include <array>

#include "chart_fixture.h"
#include "scoring/scoring.h"

namespace vimora {
namespace {

// A whole chart: cusps of houses 1 to 12, and each planet with its house and
// arc into it, as the house step leaves them.
ChartState wholeChart() {
    ChartState state = defaultChart();
    const std::array<double, 12> cusps = {40, 70, 100, 130, 160, 190, 220, 250, 280, 310, 330, 350};
    for (std::size_t h = 1; h <= 12; ++h) {
        state.cuspByHouse[h] = cusps[h - 1];
        const double next = cusps[h % 12];
        state.houseWidth[h] = next > cusps[h - 1] ? next - cusps[h - 1] : next + 360 - cusps[h - 1];
    }
    const std::array<double, 10> longitudes = {105, 118, 71, 200, 345, 15, 262, 283, 230, 137};
    const std::array<double, 10> declinations = {20.1, 19.5, 21.0, -7.2, -5.9, 6.4, -23.1, -22.8, -12.0, 16.3};
    for (int b = 1; b <= 10; ++b) {
        const double longitude = longitudes[static_cast<std::size_t>(b - 1)];
        placeBody(state, b, longitude, declinations[static_cast<std::size_t>(b - 1)]);
        for (int h = 1; h <= 12; ++h) {
            const double arc = longitude - state.cuspByHouse[static_cast<std::size_t>(h)];
            const double reduced = arc < 0 ? arc + 360 : arc;
            if (reduced < state.houseWidth[static_cast<std::size_t>(h)]) {
                setPlanetHouse(state, b, h);
                state.bodyCuspDistance[static_cast<std::size_t>(b)] = reduced;
            }
        }
    }
    placeBody(state, 14, 40, 15.4);
    placeBody(state, 15, 310, -18.2);
    return state;
}

TEST(ScoringSequence, NodesAndPartOfFortuneNeitherScoreNorChangeAnyScore) {
    ChartState plain = wholeChart();
    ChartState withNodes = wholeChart();
    // The ephemeris fills these slots; they sit on bodies of the chart here.
    placeBody(withNodes, 11, 105, 20.1);
    placeBody(withNodes, 12, 285, -20.1);
    placeBody(withNodes, 13, 40, 15.4);
    HeadlessConsole plainConsole;
    RecordingConsole nodesConsole;
    runScoringSteps(plain, plainConsole);
    runScoringSteps(withNodes, nodesConsole);

    for (std::size_t b = 1; b <= 15; ++b) {
        EXPECT_EQ(withNodes.bodyHousePower[b], plain.bodyHousePower[b]) << "body " << b;
        EXPECT_EQ(withNodes.bodyAspectPower[b], plain.bodyAspectPower[b]) << "body " << b;
        EXPECT_EQ(withNodes.bodyHarmony[b], plain.bodyHarmony[b]) << "body " << b;
        EXPECT_EQ(withNodes.bodyDiscord[b], plain.bodyDiscord[b]) << "body " << b;
        EXPECT_EQ(withNodes.bodyPower[b], plain.bodyPower[b]) << "body " << b;
    }
    for (std::size_t k = 1; k <= 12; ++k) {
        EXPECT_EQ(withNodes.signPower[k], plain.signPower[k]) << "sign " << k;
        EXPECT_EQ(withNodes.signHarmony[k], plain.signHarmony[k]) << "sign " << k;
        EXPECT_EQ(withNodes.signDiscord[k], plain.signDiscord[k]) << "sign " << k;
        EXPECT_EQ(withNodes.housePower[k], plain.housePower[k]) << "house " << k;
        EXPECT_EQ(withNodes.houseHarmony[k], plain.houseHarmony[k]) << "house " << k;
        EXPECT_EQ(withNodes.houseDiscord[k], plain.houseDiscord[k]) << "house " << k;
    }
    for (std::size_t b = 11; b <= 13; ++b) {
        EXPECT_EQ(withNodes.bodyPower[b], 0);
        EXPECT_EQ(withNodes.bodyHarmony[b], 0);
        EXPECT_EQ(withNodes.bodyDiscord[b], 0);
    }
    for (const std::string& line : nodesConsole.lines) {
        EXPECT_EQ(line.find("NODE"), std::string::npos) << line;
        EXPECT_EQ(line.find("PART OF F."), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace vimora
