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

std::string unusedPictureName(const std::string& fileName) {
    const std::filesystem::path first(fileName);
    std::filesystem::path name = first;
    std::error_code error;
    for (int number = 2; std::filesystem::symlink_status(name, error).type() != std::filesystem::file_type::not_found;
         ++number)
        name = first.parent_path() / (first.stem().string() + "-" + std::to_string(number) + first.extension().string());
    return name.string();
}

std::string saveScreenPicture(const GraphicsScreen& screen) {
    const PictureFrame frame = pictureFrameFor(screen);
    const std::string fileName = unusedPictureName(frame.fileName);
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(fileName, error);
    if (error) path = fileName;
    const std::string problem = writeScreenPng(screen, path.string(), frame.pictureWidth, frame.pictureHeight);
    if (!problem.empty()) return problem;
    return "The chartwheel is saved in " + path.string();
}

}  // namespace vimora
