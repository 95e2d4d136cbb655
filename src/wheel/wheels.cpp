#include "wheel/wheels.h"

#include "core/utf8.h"
#include "wheel/glyphs.h"
#include "wheel/wheel_drawing.h"
#include "wheel/wheel_pictures.h"

namespace vimora {

namespace {

// How a wheel is shown: its screen mode and text grid, the row of the glyph
// notice, the longest name its text block holds and the row of the name
// question, whether it loads the small digits, and its drawing.
struct WheelScreen {
    int screenMode;
    int textRows;  // 0: the mode's own 25 rows
    int noticeRow;
    std::size_t nameLetters;
    int nameRow;
    bool smallDigits;
    void (*draw)(ChartState& state, Console& console);
};
constexpr WheelScreen egaScreen{9, 0, 11, 12, 11, false, drawEgaWheel};
constexpr WheelScreen vgaScreen{12, 60, 19, 26, 25, true, drawVgaWheel};

const WheelScreen& screenOf(WheelKind kind) { return kind == WheelKind::ega ? egaScreen : vgaScreen; }

void setScreenFor(Console& console, const WheelScreen& screen) {
    console.setScreenMode(screen.screenMode);
    if (screen.textRows != 0) console.setTextRows(screen.textRows);
}

// The first showing of the 640 by 480 wheel loads its glyphs and asks its
// name even after the other wheel was shown: its name may be longer.
void showWheel(ChartState& state, Console& console, WheelKind kind) {
    const WheelScreen& screen = screenOf(kind);
    WheelState& wheel = state.wheel;
    console.clearScreen();
    rewindGlyphData(state);
    console.prepareFonts();
    setScreenFor(console, screen);
    console.clearScreen();
    const bool firstShowing = kind == WheelKind::ega ? !wheel.egaWheelShown && !wheel.vgaWheelShown
                                                     : !wheel.vgaWheelShown;
    if (firstShowing) {
        console.setColor(14);
        console.locate(screen.noticeRow, 21);
        loadGlyphs(state, console);
        if (screen.smallDigits) loadSmallDigits(state, console);
        console.clearScreen();
        wheel.wheelName = state.personName;
        askWheelName(state, console, static_cast<int>(screen.nameLetters), screen.nameRow, 10);
    }
    console.clearScreen();
    (kind == WheelKind::ega ? wheel.egaWheelShown : wheel.vgaWheelShown) = true;
    screen.draw(state, console);
    console.showPicture();
    console.setScreenMode(0);
    console.clearScreen();
}

}  // namespace

void showEgaWheel(ChartState& state, Console& console) { showWheel(state, console, WheelKind::ega); }

void showVgaWheel(ChartState& state, Console& console) { showWheel(state, console, WheelKind::vga); }

void drawWheelPicture(const ChartState& state, WheelKind kind, Console& console) {
    const WheelScreen& screen = screenOf(kind);
    ChartState drawn = state;
    console.prepareFonts();
    setScreenFor(console, screen);
    rewindGlyphData(drawn);
    loadGlyphs(drawn, console);
    loadSmallDigits(drawn, console);
    console.clearScreen();
    drawn.wheel.wheelName = columnSlice(state.personName, screen.nameLetters);
    screen.draw(drawn, console);
}

}  // namespace vimora
