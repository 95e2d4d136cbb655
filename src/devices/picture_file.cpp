#include "devices/picture_file.h"

#include <filesystem>
#include <system_error>

#include "devices/png_writer.h"

namespace vimora {

PictureFrame pictureFrameFor(const GraphicsScreen& screen) {
    if (screen.height() == 350) return {1280, 960, 640, 480, "vimora-wheel-ega.png"};
    if (screen.height() == 480) return {640, 480, 640, 480, "vimora-wheel-vga.png"};
    return {screen.width(), screen.height(), screen.width(), screen.height(), "vimora-picture.png"};
}

std::string saveScreenPicture(const GraphicsScreen& screen) {
    const PictureFrame frame = pictureFrameFor(screen);
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(frame.fileName, error);
    if (error) path = frame.fileName;
    const std::string problem = writeScreenPng(screen, path.string(), frame.pictureWidth, frame.pictureHeight);
    if (!problem.empty()) return problem;
    return "The chartwheel is saved in " + path.string();
}

}  // namespace vimora
