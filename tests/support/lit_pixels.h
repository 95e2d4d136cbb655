// Counting the pixels a drawing lit.
#pragma once

#include "core/graphics_screen.h"

namespace vimora::testing {

// Number of pixels that are not colour 0 inside a rectangle.
inline int litPixels(const GraphicsScreen& screen, int x, int y, int width, int height) {
    int count = 0;
    for (int dy = 0; dy < height; ++dy)
        for (int dx = 0; dx < width; ++dx) count += screen.pixel(x + dx, y + dy) != 0 ? 1 : 0;
    return count;
}

}  // namespace vimora::testing
