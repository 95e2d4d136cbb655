// Both wheels for the chart of the typical road, drawn as the menu draws
// them and as the command line writes them.
#include <gtest/gtest.h>

#include <filesystem>

#include "wheel/wheel_fixture.h"
#include "wheel/wheels.h"

namespace vimora {
namespace {

TEST(TypicalRoadWheels, WritesBothPictures) {
    ChartState state;
    testing::computeTypicalRoad(state, "JOHN DOE");
    EXPECT_EQ(writeWheelPicture(state, 9, "typical-road-ega.png"), "");
    EXPECT_EQ(writeWheelPicture(state, 12, "typical-road-vga.png"), "");
    EXPECT_TRUE(std::filesystem::exists("typical-road-ega.png"));
}

}  // namespace
}  // namespace vimora
