#include "app/wheel_picture_file.h"

#include "core/headless_console.h"
#include "devices/picture_file.h"
#include "devices/png_writer.h"
#include "devices/psf_font.h"
#include "wheel/wheels.h"

namespace vimora {

std::string writeWheelPicture(const ChartState& state, int screenMode, const std::string& pngPath) {
    HeadlessConsole console;
    console.setFontInstaller(installConsoleFonts);
    if (!drawWheelPicture(state, screenMode, console))
        return "A chartwheel is drawn in screen mode 9 or 12, not " + std::to_string(screenMode) + ".";
    const PictureFrame frame = pictureFrameFor(console.graphics());
    return writeScreenPng(console.graphics(), pngPath, frame.pictureWidth, frame.pictureHeight);
}

}  // namespace vimora
