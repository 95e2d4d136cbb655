#include "app/wheel_picture_file.h"

#include "core/headless_console.h"
#include "devices/picture_file.h"
#include "devices/png_writer.h"
#include "devices/psf_font.h"

namespace vimora {

std::string writeWheelPicture(const ChartState& state, WheelKind kind, const std::string& pngPath) {
    HeadlessConsole console;
    console.setFontInstaller(installConsoleFonts);
    drawWheelPicture(state, kind, console);
    const PictureFrame frame = pictureFrameFor(console.graphics());
    return writeScreenPng(console.graphics(), pngPath, frame.pictureWidth, frame.pictureHeight);
}

}  // namespace vimora
