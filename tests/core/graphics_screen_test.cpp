// The graphics screen: lines, ellipses and image records.
#include <gtest/gtest.h>

#include <cmath>

#include "core/graphics_screen.h"
#include "support/lit_pixels.h"

namespace vimora {
namespace {

using testing::litPixels;

TEST(GraphicsScreen, LinesAndEllipses) {
    GraphicsScreen screen;
    screen.reset(640, 350);
    screen.drawLine(10, 10, 20, 15, 7);
    EXPECT_EQ(screen.pixel(10, 10), 7);
    EXPECT_EQ(screen.pixel(20, 15), 7);
    EXPECT_EQ(litPixels(screen, 0, 0, 640, 350), 11);  // one pixel a column of the flat line

    screen.reset(640, 350);
    const double ry = 238 * 187.0 / 256.0;
    screen.drawEllipse(319, 174, 238, ry, 10);
    EXPECT_EQ(screen.pixel(319 + 238, 174), 10);
    EXPECT_EQ(screen.pixel(319 - 238, 174), 10);
    EXPECT_EQ(screen.pixel(319, 0), 10);
    EXPECT_EQ(screen.pixel(319, 348), 10);
    EXPECT_EQ(screen.pixel(319, 174), 0);
    // Every row the ellipse crosses has its outline on both sides, and the
    // outline is closed: each lit pixel has a lit neighbour.
    for (int y = 1; y < 348; ++y) {
        EXPECT_GT(litPixels(screen, 0, y, 319, 1), 0) << y;
        EXPECT_GT(litPixels(screen, 320, y, 320, 1), 0) << y;
    }
    for (int y = 0; y < 350; ++y)
        for (int x = 0; x < 640; ++x)
            if (screen.pixel(x, y) != 0) {
                ASSERT_GT(litPixels(screen, x - 1, y - 1, 3, 3), 1) << x << "," << y;
            }
    // Points off the screen are ignored.
    screen.setPixel(-1, 5, 3);
    screen.setPixel(640, 5, 3);
    EXPECT_EQ(screen.pixel(-1, 5), 0);
}

TEST(GraphicsScreen, ImageRecordsRoundTrip) {
    GraphicsScreen screen;
    screen.reset(640, 480);
    screen.setPixel(2, 4, 10);  // pixel 1 of row 3 of the square at (1, 1)
    screen.setPixel(9, 4, 10);  // pixel 8
    const std::vector<std::int16_t> record = screen.captureImage(1, 1, 9, 9);
    ASSERT_EQ(record.size(), 38u);
    EXPECT_EQ(record[0], 9);
    EXPECT_EQ(record[1], 9);
    EXPECT_EQ(std::vector<std::int16_t>(record.begin() + 14, record.begin() + 18),
              (std::vector<std::int16_t>{0, -32704, 0, -32704}));
    // Drawn by exclusive-or elsewhere on black it copies the square; drawn
    // twice it leaves nothing.
    screen.drawImageXor(100, 100, record.data(), record.size());
    EXPECT_EQ(screen.captureImage(100, 100, 9, 9), record);
    screen.drawImageXor(100, 100, record.data(), record.size());
    EXPECT_EQ(litPixels(screen, 100, 100, 9, 9), 0);
    // A record shorter than its size words is not drawn.
    screen.drawImageXor(100, 100, record.data(), 20);
    EXPECT_EQ(litPixels(screen, 100, 100, 9, 9), 0);
}

}  // namespace
}  // namespace vimora
