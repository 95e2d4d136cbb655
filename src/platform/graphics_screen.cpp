#include "platform/graphics_screen.h"

namespace vimora {

void GraphicsScreen::reset(int width, int height) {
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width * height), 0);
}

int GraphicsScreen::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<std::size_t>(y * width_ + x)];
}

void GraphicsScreen::setPixel(int x, int y, int colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y * width_ + x)] = static_cast<std::uint8_t>(colour & 15);
}

void GraphicsScreen::drawCellLetter(int row, int column, const std::string& letter, int foreground,
                                    int background, int cellHeight) {
    (void)letter;
    (void)foreground;
    const int left = (column - 1) * 8;
    const int top = (row - 1) * cellHeight;
    for (int y = top; y < top + cellHeight; ++y)
        for (int x = left; x < left + 8; ++x) setPixel(x, y, background);
}

}  // namespace vimora
