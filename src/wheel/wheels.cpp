#include "wheel/wheels.h"

#include "core/utf8.h"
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
    console.prepareFonts();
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
    console.prepareFonts();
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

bool drawWheelPicture(const ChartState& state, int screenMode, Console& console) {
    if (screenMode != egaMode && screenMode != vgaMode) return false;
    ChartState drawn = state;
    console.prepareFonts();
    console.setScreenMode(screenMode);
    if (screenMode == vgaMode) console.setTextRows(vgaTextRows);
    rewindGlyphData(drawn);
    loadGlyphs(drawn, console);
    loadSmallDigits(drawn, console);
    console.clearScreen();
    drawn.wheel.wheelName = letterSlice(state.personName, 0, screenMode == egaMode ? egaNameLetters : vgaNameLetters);
    if (screenMode == egaMode) drawEgaWheel(drawn, console);
    else drawVgaWheel(drawn, console);
    return true;
}

}  // namespace vimora
