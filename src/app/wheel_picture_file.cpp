#include "app/wheel_picture_file.h"

#include "core/headless_console.h"
#include "devices/picture_file.h"

namespace vimora {

WheelPicture makeWheelPicture(const ChartState& state, WheelKind kind, const FontInstaller& fonts) {
    HeadlessConsole console;
    console.setFontInstaller(fonts);
    drawWheelPicture(state, kind, console);
    const PictureFrame frame = pictureFrameFor(console.graphics());
    WheelPicture picture;
    picture.png = encodeScreenPng(console.graphics(), frame.pictureWidth, frame.pictureHeight);
    picture.shortcomings = console.problems();
    return picture;
}

}  // namespace vimora
