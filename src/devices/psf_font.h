// Console fonts in the PC Screen Font formats (PSF1 and PSF2), plain or
// gzip-compressed, as the Linux console ships them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/graphics_screen.h"

namespace vimora {

struct LoadedFont {
    std::optional<CellFont> font;
    std::string problem;  // why no font came out; empty on success
};

// Reads a font of 8-pixel-wide cells. Letters are found through the font's
// Unicode table; a font without one maps code points 0..255 to its glyphs.
LoadedFont loadPsfFont(const std::string& path);

// The same for the font's bytes once uncompressed; `name` names the font in
// the problem text.
LoadedFont parsePsfFont(const std::vector<std::uint8_t>& bytes, const std::string& name);

// Looks once for the two console fonts of the graphics text grids (cells of
// 8 by 14 and 8 by 8 pixels) and adds those found to the screen. Returns a
// line saying which could not be read, or an empty text.
std::string installConsoleFonts(GraphicsScreen& screen);

}  // namespace vimora
