// Vimora totals: each body's power, and power, harmony and discord by sign and
// by house. A sign or a house scores through the bodies standing in it and
// through a share of its ruler's scores (the mean of the two rulers of
// Scorpio, Aquarius and Pisces). The nodes and the Part of Fortune (11 to 13)
// are left out.
#include <array>

#include "scoring/chart_reading.h"
#include "scoring/scoring.h"

namespace vimora {

namespace {

struct Rulers {
    int first;
    int second;  // 0 when the sign has one ruler
};

// Rulers by sign, Aries to Pisces.
constexpr std::array<Rulers, 12> signRulers = {{
    {body::mars, 0},
    {body::venus, 0},
    {body::mercury, 0},
    {body::moon, 0},
    {body::sun, 0},
    {body::mercury, 0},
    {body::venus, 0},
    {body::mars, body::pluto},
    {body::jupiter, 0},
    {body::saturn, 0},
    {body::saturn, body::uranus},
    {body::jupiter, body::neptune},
}};

// Share of its ruler's scores a sign takes, by the number of house cusps in
// it (0 to 3); a sign with four or more cusps takes none.
constexpr std::array<double, 4> rulerShareByCusps = {0.25, 0.5, 1.0, 2.0};
// Share of the cusp sign's ruler value a house takes, and of each sign
// intercepted in the house.
constexpr double cuspSignShare = 0.5;
constexpr double interceptedSignShare = 0.25;

using BodyScores = Indexed<double, 15>;

// The ruler value of a sign 1..12 for one per-body measure.
double rulerValue(const BodyScores& scores, int sign) {
    const Rulers& rulers = signRulers[static_cast<std::size_t>(sign - 1)];
    const double first = scores[static_cast<std::size_t>(rulers.first)];
    if (rulers.second == 0) return first;
    return (first + scores[static_cast<std::size_t>(rulers.second)]) / 2;
}

double signRulerShare(const ChartState& state, const BodyScores& scores, int sign) {
    const int cusps = state.signCuspCount[static_cast<std::size_t>(sign)];
    if (cusps < 0 || cusps >= static_cast<int>(rulerShareByCusps.size())) return 0.0;
    return rulerValue(scores, sign) * rulerShareByCusps[static_cast<std::size_t>(cusps)];
}

// The signs of a house's cusp and of the next house's cusp (0 for a cusp not
// in 0..360), the same for every measure.
struct HouseSigns {
    int cusp;
    int next;
};

HouseSigns houseSigns(const ChartState& state, int house) {
    return {signOf(state.cuspByHouse[static_cast<std::size_t>(house)]),
            signOf(state.cuspByHouse[static_cast<std::size_t>(house == 12 ? 1 : house + 1)])};
}

// Half the ruler value of the sign on the house's cusp, and a quarter of each
// sign lying wholly between that cusp and the next.
double houseRulerShare(const BodyScores& scores, const HouseSigns& signs) {
    const int cuspSign = signs.cusp;
    int nextSign = signs.next;
    if (cuspSign == 0 || nextSign == 0) return 0.0;
    if (nextSign < cuspSign) nextSign += 12;
    double share = rulerValue(scores, cuspSign) * cuspSignShare;
    for (int k = cuspSign + 1; k <= nextSign - 1; ++k) {
        share += rulerValue(scores, k > 12 ? k - 12 : k) * interceptedSignShare;
    }
    return share;
}

}  // namespace

void sumBodyPower(ChartState& state) {
    for (std::size_t b = 1; b <= 15; ++b) state.bodyPower[b] = state.bodyHousePower[b] + state.bodyAspectPower[b];
}

void countCuspsPerSign(ChartState& state) {
    for (std::size_t s = 1; s <= 12; ++s) state.signCuspCount[s] = 0;
    for (std::size_t h = 1; h <= 12; ++h) {
        const int sign = signOf(state.cuspByHouse[h]);
        if (sign != 0) ++state.signCuspCount[static_cast<std::size_t>(sign)];
    }
}

void totalBySign(ChartState& state) {
    for (int sign = 1; sign <= 12; ++sign) {
        const auto s = static_cast<std::size_t>(sign);
        state.signPower[s] = signRulerShare(state, state.bodyPower, sign);
        state.signHarmony[s] = signRulerShare(state, state.bodyHarmony, sign);
        state.signDiscord[s] = signRulerShare(state, state.bodyDiscord, sign);
    }
    for (int b = 1; b <= 15; ++b) {
        if (leftOutOfScoring(b)) continue;
        const auto i = static_cast<std::size_t>(b);
        const int sign = signOf(state.bodyLongitude[i]);
        if (sign == 0) continue;
        const auto s = static_cast<std::size_t>(sign);
        state.signPower[s] += state.bodyPower[i];
        state.signHarmony[s] += state.bodyHarmony[i];
        state.signDiscord[s] += state.bodyDiscord[i];
    }
}

void totalByHouse(ChartState& state) {
    for (int house = 1; house <= 12; ++house) {
        const auto h = static_cast<std::size_t>(house);
        const HouseSigns signs = houseSigns(state, house);
        state.housePower[h] = houseRulerShare(state.bodyPower, signs);
        state.houseHarmony[h] = houseRulerShare(state.bodyHarmony, signs);
        state.houseDiscord[h] = houseRulerShare(state.bodyDiscord, signs);
    }
    const auto addBody = [&state](int b, int house) {
        const auto i = static_cast<std::size_t>(b);
        const auto h = static_cast<std::size_t>(house);
        state.housePower[h] += state.bodyPower[i];
        state.houseHarmony[h] += state.bodyHarmony[i];
        state.houseDiscord[h] += state.bodyDiscord[i];
    };
    for (int planet = body::sun; planet <= body::moon; ++planet) {
        const int house = planetHouse(state, planet);
        if (house != 0) addBody(planet, house);
    }
    addBody(body::ascendant, 1);
    addBody(body::midheaven, 10);
}

}  // namespace vimora
