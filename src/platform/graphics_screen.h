// The 16-colour graphics screen: a framebuffer of colour numbers 0..15,
// x to the right and y downwards from (0, 0) at the top left.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vimora {

class GraphicsScreen {
public:
    void reset(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // Colour at (x, y); 0 outside the screen.
    int pixel(int x, int y) const;
    // Sets (x, y) to a colour; points outside the screen are ignored.
    void setPixel(int x, int y, int colour);

    // Draws one letter into the character cell (row, column), counted from 1,
    // of a text grid of 80 columns whose cells are 8 pixels wide and
    // cellHeight pixels high.
    void drawCellLetter(int row, int column, const std::string& letter, int foreground, int background,
                        int cellHeight);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace vimora
