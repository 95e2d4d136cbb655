#include "wheel/glyphs.h"

#include <algorithm>

#include "wheel/glyph_data.h"

namespace vimora {

namespace {

constexpr int glyphSize = 9;

void loadSlots(ChartState& state, Console& console, int firstSlot, int lastSlot) {
    WheelState& wheel = state.wheel;
    for (int slot = firstSlot; slot <= lastSlot; ++slot) {
        GlyphImage& buffer = wheel.glyphStore[static_cast<std::size_t>(slot)];
        const std::vector<std::int16_t> captured = console.graphics().captureImage(1, 1, glyphSize, glyphSize);
        buffer.fill(0);
        std::copy_n(captured.begin(), std::min(captured.size(), buffer.size()), buffer.begin());
        if (wheel.glyphReader < 0 || wheel.glyphReader >= glyphDataRecords) continue;
        const auto first = glyphData.begin() + wheel.glyphReader * glyphRecordWords;
        std::copy(first, first + glyphRecordWords, buffer.begin());
        ++wheel.glyphReader;
    }
}

}  // namespace

void rewindGlyphData(ChartState& state) { state.wheel.glyphReader = 0; }

void loadGlyphs(ChartState& state, Console& console) {
    console.printLine("I am preparing the astrological glyphs");
    console.update();
    loadSlots(state, console, 0, lastWheelGlyph);
}

void loadSmallDigits(ChartState& state, Console& console) {
    loadSlots(state, console, firstSmallDigitGlyph, glyphSlots - 1);
}

void drawGlyph(ChartState& state, Console& console, int slot, int x, int y) {
    state.wheel.point = {x, y};
    if (slot < 0 || slot >= glyphSlots) return;
    const GlyphImage& image = state.wheel.glyphStore[static_cast<std::size_t>(slot)];
    console.graphics().drawImageXor(x, y, image.data(), image.size());
}

}  // namespace vimora
