// Sign dignities of the ten planets.
#pragma once

namespace vimora {

// Harmony and discord increments of a planet (BodyIndex 1..10) in a sign
// (1..12, Aries to Pisces); 0 for an empty cell or an index out of range.
int signHarmonyIncrement(int planet, int sign);
int signDiscordIncrement(int planet, int sign);

// A planet's dignity signs are those worth 2 or 3 in the harmony table.
bool isDignitySign(int planet, int sign);

}  // namespace vimora
