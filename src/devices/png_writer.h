// Writing the graphics screen as a PNG picture with the 16-colour palette.
#pragma once

#include <string>

#include "core/graphics_screen.h"

namespace vimora {

struct PngPicture {
    std::string bytes;     // the whole PNG file
    std::string problem;   // empty, or one line saying what failed
};

// The screen scaled to outWidth by outHeight pixels (each picture pixel
// takes the colour of the screen pixel it falls on) as an indexed PNG of the
// PC palette.
PngPicture encodeScreenPng(const GraphicsScreen& screen, int outWidth, int outHeight);

// Writes that picture as the file at `path` by the rules of
// replaceFileContent (nothing at the path is clobbered). Returns an empty
// text, or one line saying what failed.
std::string writeScreenPng(const GraphicsScreen& screen, const std::string& path, int outWidth, int outHeight);

// The versions of libpng and zlib this program runs with, e.g. "libpng
// 1.6.39, zlib 1.2.13": the bytes of a PNG file depend on their compression.
std::string pngLibraryVersions();

}  // namespace vimora
