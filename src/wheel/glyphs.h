// The glyph store: loading the constant glyph records into the image
// buffers of the chart state, and drawing one by exclusive-or.
#pragma once

#include "core/chart_state.h"
#include "core/console.h"

namespace vimora {

// Glyph slots beyond the groups that follow an index rule.
inline constexpr int blankGlyph = 37;
inline constexpr int retrogradeGlyph = 38;
inline constexpr int degreeMarkGlyph = 39;
inline constexpr int minuteMarkGlyph = 40;
inline constexpr int firstSignGlyph = 15;        // slot of sign s is 14 + s
inline constexpr int firstLargeDigitGlyph = 27;  // slot of digit n is 27 + n
inline constexpr int firstSmallDigitGlyph = 46;  // slot of digit n is 46 + n
inline constexpr int lastWheelGlyph = 45;        // slots 0..45 serve both wheels

// Puts the reader of the constant glyph data at its first record.
void rewindGlyphData(ChartState& state);

// Writes "I am preparing the astrological glyphs" as one line at the cursor,
// then fills slots 0..45 with the next records of the glyph data. Each
// buffer first receives the 9 by 9 screen square at (1, 1), which gives it
// its size words, and is then overwritten by its record.
void loadGlyphs(ChartState& state, Console& console);
// Fills slots 46..55, the small digits, with the next records.
void loadSmallDigits(ChartState& state, Console& console);

// Draws the image of a slot with its top-left pixel at (x, y) by
// exclusive-or; the current graphics point becomes (x, y).
void drawGlyph(ChartState& state, Console& console, int slot, int x, int y);

}  // namespace vimora
