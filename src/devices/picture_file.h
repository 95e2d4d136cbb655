// Where and at which size the graphics screen is saved as a picture.
#pragma once

#include <string>

#include "core/graphics_screen.h"

namespace vimora {

struct PictureFrame {
    int pictureWidth;   // size of the saved picture in pixels
    int pictureHeight;
    int shapeWidth;     // shape of the picture on a display (4:3)
    int shapeHeight;
    std::string fileName;
};

// The 640 by 350 screen had pixels taller than wide: its picture is
// stretched to 1280 by 960 so that its circles come out round. The 640 by
// 480 screen has square pixels and keeps its own size.
PictureFrame pictureFrameFor(const GraphicsScreen& screen);

// The file name itself when no file of that name exists, else the first of
// NAME-2.EXT, NAME-3.EXT, ... that is free.
std::string unusedPictureName(const std::string& fileName);

// Saves the screen in the current directory under the frame's file name, or
// a numbered one when earlier pictures are there: an earlier picture is
// never replaced. Returns the line that tells the user where the picture
// went, or why it could not be saved.
std::string saveScreenPicture(const GraphicsScreen& screen);

}  // namespace vimora
