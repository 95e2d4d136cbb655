// The diagnostic listing the scoring steps write on the console while the
// chart is computed (when setting 15 is exactly 1).
#pragma once

#include <array>
#include <string_view>

#include "core/console.h"

namespace vimora {

// Column of the power figures and of the harmony and discord figures.
inline constexpr int listingPowerColumn = 50;
inline constexpr int listingScoreColumn = 65;

// Writes the text at the cursor, moves to valueColumn (to the next line when
// the text already passed it), writes the value in the picture "###.##" and
// ends the line.
void printListingLine(Console& console, std::string_view text, int valueColumn, double value);
// The same with the text given as pieces written one after the other (no
// text is put together on the way).
using ListingText = std::array<std::string_view, 3>;
void printListingLine(Console& console, const ListingText& text, int valueColumn, double value);
void printListingLine(Console& console, const ListingText& text, int valueColumn, std::string_view figure);
// The same with a fixed figure text in place of the value.
void printListingLine(Console& console, std::string_view text, int valueColumn, std::string_view figure);

}  // namespace vimora
