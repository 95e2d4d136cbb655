// The graphics screen as a sixel image for terminals that draw them.
#pragma once

#include <string>

#include "core/graphics_screen.h"

namespace vimora {

// The sixel sequence (device control string to string terminator) of the
// screen scaled to outWidth by outHeight pixels, with the 16-colour palette
// as colour registers 0..15.
std::string encodeSixel(const GraphicsScreen& screen, int outWidth, int outHeight);

// Whether a primary device attributes answer ("ESC [ ? 6 2 ; 4 ; ... c")
// lists attribute 4, sixel graphics.
bool attributesListSixel(const std::string& answer);

}  // namespace vimora
