// Both wheels for the chart of the typical road, drawn as the menu draws
// them and as the command line writes them.
#include <gtest/gtest.h>

#include "app/wheel_picture_file.h"
#include "devices/psf_font.h"
#include "wheel/placement.h"
#include "wheel/wheel_fixture.h"
#include "wheel/wheels.h"

namespace vimora {
namespace {

// Rows count from 1, as on the screen. The text must hold at least that many rows: a failed find
// gives npos, and npos + 1 is 0, which would lead back to the first row. A last row without a line
// break is returned up to the end of the text.
std::string rowOf(const std::string& text, int row) {
    std::size_t start = 0;
    for (int r = 1; r < row; ++r) start = text.find('\n', start) + 1;
    return text.substr(start, text.find('\n', start) - start);
}

TEST(TypicalRoadWheels, TextBlocksShowTheBirthData) {
    ChartState state;
    testing::computeTypicalRoad(state, "JOHN DOE");
    // The script holds one entry for each wheel shown.
    testing::PictureConsole console{std::vector<std::string>{"x", "x"}};
    showEgaWheel(state, console);
    showVgaWheel(state, console);
    ASSERT_EQ(console.shown.size(), 2u);
    const std::string& ega = console.shown[0].text;
    // The leading spaces are the whole part of half the free width in 80 columns: (80 - 8) / 2 =
    // 36 for the name, and 34 for the eleven characters of the date.
    EXPECT_EQ(rowOf(ega, 11), std::string(36, ' ') + "JOHN DOE");
    EXPECT_EQ(rowOf(ega, 12), std::string(34, ' ') + "02 SEP 1990");
    EXPECT_EQ(rowOf(ega, 13), std::string(32, ' ') + " 2:45 p.m.( 5.0)");
    EXPECT_EQ(rowOf(ega, 14), std::string(33, ' ') + "13H  34M  26S");
    EXPECT_EQ(rowOf(ega, 15), std::string(34, ' ') + "74W20, 41N52");
    const std::string& vga = console.shown[1].text;
    EXPECT_EQ(rowOf(vga, 25), std::string(36, ' ') + "JOHN DOE");
    EXPECT_EQ(rowOf(vga, 34), std::string(34, ' ') + "74W20, 41N52");
    EXPECT_EQ(rowOf(vga, 36), std::string(31, ' ') + "Tropical  Placidus");
    // Every planet has its place on both wheels.
    EXPECT_EQ(chooseEgaSlots(state, state.wheel).size(), 10u);
    // The test sets no wheel cusps or house widths itself; the placement works with what the
    // drawing left in state.wheel.
    EXPECT_EQ(chooseVgaSlots(state, state.wheel).size(), 10u);
}

TEST(TypicalRoadWheels, PorphyryHousesAreNamedOnTheHighResolutionWheel) {
    ChartState state;
    testing::computeTypicalRoad(state, "JOHN DOE");
    // Set after the chart has been computed, so the name in row 36 has to come from the code as it
    // stands when the wheel is drawn.
    state.houseSystemCode = HouseSystem::porphyry;
    testing::PictureConsole console{std::vector<std::string>{"x"}};
    showVgaWheel(state, console);
    ASSERT_EQ(console.shown.size(), 1u);
    EXPECT_EQ(rowOf(console.shown[0].text, 36), std::string(31, ' ') + "Tropical  Porphyry");
}

TEST(TypicalRoadWheels, MakesBothPicturesWithoutChangingTheChart) {
    ChartState state;
    testing::computeTypicalRoad(state, "A NAME FAR LONGER THAN TWENTY-SIX LETTERS");
    for (const WheelKind kind : {WheelKind::ega, WheelKind::vga}) {
        const WheelPicture picture = makeWheelPicture(state, kind, installConsoleFonts);
        EXPECT_EQ(picture.png.problem, "");
        // A PNG file starts with one non-text byte followed by these three letters, hence the
        // offset of 1.
        EXPECT_EQ(picture.png.bytes.substr(1, 3), "PNG");
        EXPECT_GT(picture.png.bytes.size(), 1000u);
    }
    // The wheel fields must still hold their initial values. A loaded glyph record starts with 9,
    // so the 0 in glyphStore shows that no glyphs were loaded into this state.
    EXPECT_FALSE(state.wheel.egaWheelShown);
    EXPECT_EQ(state.wheel.wheelName, "");
    EXPECT_EQ(state.wheel.glyphStore[0][0], 0);
}

}  // namespace
}  // namespace vimora
