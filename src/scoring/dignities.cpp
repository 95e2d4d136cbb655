// Sign dignities: each planet gains harmony in the signs where it is strong
// and discord in those where it is weak, added once per chart to the running
// scores of the aspect and reception steps.
#include "scoring/dignities.h"

#include <array>

#include "scoring/chart_reading.h"
#include "scoring/scoring.h"

namespace vimora {

namespace {

using SignRow = std::array<int, 12>;

// Rows by BodyIndex 1..10 (Sun, Mercury, Venus, Mars, Jupiter, Saturn,
// Uranus, Neptune, Pluto, Moon); columns Aries to Pisces.
constexpr std::array<SignRow, 10> harmonyBySign = {{
    //Ari Tau Gem Can Leo Vir Lib Sco Sag Cap Aqu Pis
    {3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0},  // Sun
    {0, 0, 2, 0, 0, 2, 0, 1, 0, 0, 3, 0},  // Mercury
    {0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 1, 3},  // Venus
    {2, 0, 0, 0, 1, 0, 0, 2, 0, 3, 0, 0},  // Mars
    {0, 1, 0, 3, 0, 0, 0, 0, 2, 0, 0, 2},  // Jupiter
    {0, 0, 0, 0, 0, 1, 3, 0, 0, 2, 2, 0},  // Saturn
    {0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 2, 0},  // Uranus
    {0, 0, 0, 1, 0, 0, 0, 0, 3, 0, 0, 2},  // Neptune
    {1, 0, 0, 0, 3, 0, 0, 2, 0, 0, 0, 0},  // Pluto
    {0, 3, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1},  // Moon
}};

constexpr std::array<SignRow, 10> discordBySign = {{
    //Ari Tau Gem Can Leo Vir Lib Sco Sag Cap Aqu Pis
    {0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 2, 0},  // Sun
    {0, 1, 0, 0, 3, 0, 0, 0, 2, 0, 0, 2},  // Mercury
    {2, 0, 0, 0, 1, 3, 0, 2, 0, 0, 0, 0},  // Venus
    {0, 2, 0, 3, 0, 0, 2, 0, 0, 0, 1, 0},  // Mars
    {0, 0, 2, 0, 0, 2, 0, 1, 0, 3, 0, 0},  // Jupiter
    {3, 0, 0, 2, 2, 0, 0, 0, 0, 0, 0, 1},  // Saturn
    {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0},  // Uranus
    {0, 0, 3, 0, 0, 2, 0, 0, 0, 1, 0, 0},  // Neptune
    {0, 2, 0, 0, 0, 0, 1, 0, 0, 0, 3, 0},  // Pluto
    {0, 0, 0, 0, 0, 1, 0, 3, 0, 2, 0, 0},  // Moon
}};

int lookUp(const std::array<SignRow, 10>& table, int planet, int sign) {
    if (planet < 1 || planet > 10 || sign < 1 || sign > 12) return 0;
    return table[static_cast<std::size_t>(planet - 1)][static_cast<std::size_t>(sign - 1)];
}

}  // namespace

int signHarmonyIncrement(int planet, int sign) { return lookUp(harmonyBySign, planet, sign); }

int signDiscordIncrement(int planet, int sign) { return lookUp(discordBySign, planet, sign); }

bool isDignitySign(int planet, int sign) { return signHarmonyIncrement(planet, sign) >= 2; }

void scoreSignDignities(ChartState& state) {
    for (int planet = body::sun; planet <= body::moon; ++planet) {
        const auto b = static_cast<std::size_t>(planet);
        const int sign = signOf(state.bodyLongitude[b]);
        state.bodyHarmony[b] += signHarmonyIncrement(planet, sign);
        state.bodyDiscord[b] += signDiscordIncrement(planet, sign);
    }
}

}  // namespace vimora
