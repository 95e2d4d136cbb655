// The glyph store: the records as loaded, and drawing by exclusive-or.
#include <gtest/gtest.h>

#include "core/headless_console.h"
#include "scoring/settings.h"
#include "support/frame_console.h"
#include "wheel/glyph_data.h"
#include "wheel/glyphs.h"

namespace vimora {
namespace {

class GlyphsTest : public ::testing::Test {
protected:
    void SetUp() override {
        initChartState(state);
        console.setScreenMode(12);
        rewindGlyphData(state);
        loadGlyphs(state, console);
        loadSmallDigits(state, console);
        console.clearScreen();
    }
    // Words 2..37 hold the rows, four plane words each.
    std::array<std::int16_t, 4> row(int slot, int r) const {
        const GlyphImage& image = state.wheel.glyphStore[std::size_t(slot)];
        return {image[std::size_t(2 + 4 * r)], image[std::size_t(3 + 4 * r)], image[std::size_t(4 + 4 * r)],
                image[std::size_t(5 + 4 * r)]};
    }
    ChartState state;
    HeadlessConsole console;
};

TEST_F(GlyphsTest, RecordsHoldTheirPlaneWords) {
    using Row = std::array<std::int16_t, 4>;
    EXPECT_EQ(row(0, 3), (Row{0, -32704, 0, -32704}));  // the Sun, colour 10
    EXPECT_EQ(row(15, 1), (Row{99, 99, 0, 99}));         // Aries, colour 11
    for (int slot = 0; slot < glyphSlots; ++slot) {
        const GlyphImage& image = state.wheel.glyphStore[std::size_t(slot)];
        EXPECT_EQ(image[0], 9) << slot;
        EXPECT_EQ(image[1], 9) << slot;
        EXPECT_EQ(image[38], 0) << slot;
        EXPECT_TRUE(std::equal(image.begin(), image.end(), glyphData.begin() + slot * glyphRecordWords)) << slot;
    }
}

TEST_F(GlyphsTest, LoadingSaysSoAndReadsTheDataInOrder) {
    ChartState fresh;
    initChartState(fresh);
    testing::FrameConsole screen;
    screen.setScreenMode(9);
    screen.locate(11, 21);
    rewindGlyphData(fresh);
    loadGlyphs(fresh, screen);
    EXPECT_EQ(screen.rowText(11), std::string(20, ' ') + "I am preparing the astrological glyphs");
    EXPECT_TRUE(screen.anyFrameShows("I am preparing the astrological glyphs"));
    EXPECT_EQ(fresh.wheel.glyphReader, 46);
    // Without the small digits their buffers stay empty.
    EXPECT_EQ(fresh.wheel.glyphStore[46][0], 0);
    loadSmallDigits(fresh, screen);
    EXPECT_EQ(fresh.wheel.glyphStore[46], state.wheel.glyphStore[46]);
    // A reader left at the end gives no records past the data.
    loadSmallDigits(fresh, screen);
    EXPECT_EQ(fresh.wheel.glyphReader, glyphDataRecords);
}

TEST_F(GlyphsTest, DrawsByExclusiveOr) {
    GraphicsScreen& screen = console.graphics();
    // The Sun on black shows in its colour, at the pixels of its rows.
    drawGlyph(state, console, 0, 100, 50);
    EXPECT_EQ(screen.pixel(101, 53), 10);
    EXPECT_EQ(screen.pixel(108, 53), 10);
    EXPECT_EQ(screen.pixel(102, 53), 0);
    EXPECT_EQ(state.wheel.point.x, 100);
    EXPECT_EQ(state.wheel.point.y, 50);

    // Over other colours the colours mix, and a second drawing restores them.
    for (int x = 200; x < 209; ++x)
        for (int y = 60; y < 69; ++y) screen.setPixel(x, y, (x + y) % 16);
    const std::vector<std::uint8_t> before = screen.pixels();
    drawGlyph(state, console, 15, 200, 60);
    EXPECT_EQ(screen.pixel(201, 61), ((201 + 61) % 16) ^ 11);
    drawGlyph(state, console, 15, 200, 60);
    EXPECT_EQ(screen.pixels(), before);

    drawGlyph(state, console, blankGlyph, 200, 60);
    EXPECT_EQ(screen.pixels(), before);
}

}  // namespace
}  // namespace vimora
