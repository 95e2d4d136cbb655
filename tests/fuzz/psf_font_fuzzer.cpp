// The PSF font reader on any bytes: a font it gives has whole glyphs, every
// letter of its table names one of them, and drawing any letter with it
// stays inside the screen.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/graphics_screen.h"
#include "devices/psf_font.h"

namespace {

void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vimora;
    const LoadedFont loaded = parsePsfFont(std::vector<std::uint8_t>(data, data + size), "fuzzed.psf");
    if (!loaded.font) {
        if (loaded.problem.empty()) fail("no font and no problem");
        return 0;
    }
    const CellFont& font = *loaded.font;
    if (font.height <= 0 || font.rows.size() % static_cast<std::size_t>(font.height) != 0) fail("a partial glyph");
    const auto glyphs = static_cast<int>(font.rows.size() / static_cast<std::size_t>(font.height));
    for (const auto& [letter, glyph] : font.glyphOfLetter)
        if (glyph < 0 || glyph >= glyphs) fail("a letter of a glyph the font lacks");
    if (font.fallbackGlyph >= glyphs) fail("a fallback glyph the font lacks");

    GraphicsScreen screen;
    screen.reset(640, 480);
    screen.addFont(font);
    for (const char* letter : {"A", "?", "\xc3\xa9", "\xef\xbf\xbd", "\xe2\x99\x88"})
        screen.drawCellLetter(1, 1, letter, 15, 0, font.height);
    return 0;
}
