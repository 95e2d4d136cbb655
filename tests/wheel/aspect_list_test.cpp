// The wheels' aspect kinds and the aspect list at the screen edges.
#include <gtest/gtest.h>

#include "core/headless_console.h"
#include "wheel/glyphs.h"
#include "wheel/wheel_drawing.h"
#include "wheel/wheel_fixture.h"

namespace vimora {
namespace {

TEST(WheelAspects, KindsAndOrbs) {
    ChartState state;
    testing::initEqualHouses(state);
    struct Case {
        int a, b;
        double s;
        int kind;
    };
    const Case cases[] = {
        {2, 3, 93, 4},  {2, 3, 97, 1},  {1, 4, 97, 4},   {4, 10, 97, 4},  // orb 6, or 8 with the Sun or Moon
        {2, 3, 54, 3},  {2, 3, 53.9, 1}, {2, 3, 126, 5}, {2, 3, 174, 6},
        {2, 3, 173.9, 1}, {2, 3, 6, 2},  {2, 3, 6.1, 1}, {14, 15, 60, 3},
        {11, 2, 90, 1}, {2, 12, 3, 2},                                    // the nodes have only the conjunction
    };
    for (const Case& c : cases) EXPECT_EQ(findWheelAspect(state, c.a, c.b, c.s), c.kind) << c.a << " " << c.b << " " << c.s;
}

class AspectListTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::initEqualHouses(state);
        console.setScreenMode(9);
        rewindGlyphData(state);
        loadGlyphs(state, console);
        console.clearScreen();
    }
    // Lines of the list holding glyphs, in the left and the right column.
    std::pair<int, int> linesDrawn() const {
        const GraphicsScreen& screen = console.graphics();
        int left = 0, right = 0;
        for (int y = 14; y + 9 <= screen.height(); y += 10) {
            left += testing::countLit(screen, 14, y, 27, 9) > 0 ? 1 : 0;
            right += testing::countLit(screen, 591, y, 27, 9) > 0 ? 1 : 0;
        }
        return {left, right};
    }
    ChartState state;
    testing::PictureConsole console;
};

TEST_F(AspectListTest, StopsAfterItsLastEntry) {
    // Every pair conjunct: each planet's group would hold nine entries.
    for (int body = 1; body <= 15; ++body) state.bodyLongitude[std::size_t(body)] = 100;
    drawAspectList(state, console, egaAspectLimits);
    // Three groups and a break fill the left column past line 29; the fourth
    // group and seven entries of the fifth go to the right: 43 in all.
    EXPECT_EQ(linesDrawn(), (std::pair<int, int>{27, 16}));
    EXPECT_EQ(console.rowText(1), "ASPECTS" + std::string(65, ' ') + "ASPECTS");
}

TEST_F(AspectListTest, LeavesTheNodesAndThePartOfFortuneOut) {
    drawAspectList(state, console, egaAspectLimits);
    const std::vector<std::uint8_t> drawn = console.graphics().pixels();
    EXPECT_GT(linesDrawn().first, 0);
    // Slots 11 to 13 on a planet and on the Ascendant change nothing.
    console.clearScreen();
    state.bodyLongitude[11] = state.bodyLongitude[2];
    state.bodyLongitude[12] = state.bodyLongitude[14];
    state.bodyLongitude[13] = state.bodyLongitude[5] + 60;
    drawAspectList(state, console, egaAspectLimits);
    EXPECT_EQ(console.graphics().pixels(), drawn);
}

}  // namespace
}  // namespace vimora
