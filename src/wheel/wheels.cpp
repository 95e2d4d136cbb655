#include "wheel/wheels.h"

#include "platform/memory_console.h"
#include "platform/picture_file.h"
#include "platform/png_writer.h"
#include "platform/psf_font.h"
#include "platform/utf8.h"
#include "wheel/glyphs.h"
#include "wheel/wheel_drawing.h"
#include "wheel/wheel_pictures.h"

namespace vimora {

namespace {

constexpr int egaMode = 9;
constexpr int vgaMode = 12;
constexpr int vgaTextRows = 60;
constexpr int egaNameLetters = 12;
constexpr int vgaNameLetters = 26;

void prepareFonts(Console& console) {
    const std::string problem = installConsoleFonts(console.graphics());
    if (!problem.empty()) console.reportProblem(problem);
}

void finishShowing(Console& console) {
    console.showPicture();
    console.setScreenMode(0);
    console.clearScreen();
}

}  // namespace

void showEgaWheel(ChartState& state, Console& console) {
    WheelState& wheel = state.wheel;
    console.clearScreen();
    rewindGlyphData(state);
    prepareFonts(console);
    console.setScreenMode(egaMode);
    console.clearScreen();
    if (!wheel.egaWheelShown && !wheel.vgaWheelShown) {
        console.setColor(14);
        console.locate(11, 21);
        loadGlyphs(state, console);
        console.clearScreen();
        wheel.wheelName = state.personName;
        askWheelName(state, console, egaNameLetters, 11, 10);
    }
    console.clearScreen();
    wheel.egaWheelShown = true;
    drawEgaWheel(state, console);
    finishShowing(console);
}

void showVgaWheel(ChartState& state, Console& console) {
    WheelState& wheel = state.wheel;
    console.clearScreen();
    rewindGlyphData(state);
    prepareFonts(console);
    console.setScreenMode(vgaMode);
    console.setTextRows(vgaTextRows);
    console.clearScreen();
    if (!wheel.vgaWheelShown) {
        console.setColor(14);
        console.locate(19, 21);
        loadGlyphs(state, console);
        loadSmallDigits(state, console);
        console.clearScreen();
        wheel.wheelName = state.personName;
        askWheelName(state, console, vgaNameLetters, 25, 10);
    }
    console.clearScreen();
    wheel.vgaWheelShown = true;
    drawVgaWheel(state, console);
    finishShowing(console);
}


std::string writeWheelPicture(ChartState& state, int screenMode, const std::string& pngPath) {
    if (screenMode != egaMode && screenMode != vgaMode)
        return "A chartwheel is drawn in screen mode 9 or 12, not " + std::to_string(screenMode) + ".";
    ChartState drawn = state;
    MemoryConsole console;
    prepareFonts(console);
    console.setScreenMode(screenMode);
    if (screenMode == vgaMode) console.setTextRows(vgaTextRows);
    rewindGlyphData(drawn);
    loadGlyphs(drawn, console);
    loadSmallDigits(drawn, console);
    console.clearScreen();
    drawn.wheel.wheelName = letterSlice(state.personName, 0, screenMode == egaMode ? egaNameLetters : vgaNameLetters);
    if (screenMode == egaMode) drawEgaWheel(drawn, console);
    else drawVgaWheel(drawn, console);
    const PictureFrame frame = pictureFrameFor(console.graphics());
    return writeScreenPng(console.graphics(), pngPath, frame.pictureWidth, frame.pictureHeight);
}

}  // namespace vimora
