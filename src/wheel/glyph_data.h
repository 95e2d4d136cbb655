// The constant data of the 56 chartwheel glyphs, in slot order, each an image
// record of 39 words (the planar format of GraphicsScreen): 0..14 the bodies
// by BodyIndex - 1, 15..26 the signs (14 + SignIndex), 27..36 the large
// digits, 37 blank, 38 the retrograde mark, 39 the degree mark, 40 the minute
// mark, 41..45 the aspects of kinds 2..6 (39 + kind), 46..55 the small digits.
#pragma once

#include <array>
#include <cstdint>

namespace vimora {

inline constexpr int glyphRecordWords = 39;
inline constexpr int glyphDataRecords = 56;
inline constexpr std::size_t glyphDataWords = glyphRecordWords * glyphDataRecords;

extern const std::array<std::int16_t, glyphDataWords> glyphData;

}  // namespace vimora
