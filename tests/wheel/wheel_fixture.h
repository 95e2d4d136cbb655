// Shared pieces of the chartwheel tests: a console that keeps the picture it
// was asked to show, and the chart of the typical road.
#pragma once

#include <string>
#include <vector>

#include "core/chart_state.h"
#include "core/headless_console.h"
#include "devices/psf_font.h"

namespace vimora::testing {

// Keeps the graphics screen and the text grid of every picture shown.
class PictureConsole : public HeadlessConsole {
public:
    explicit PictureConsole(std::vector<std::string> script = {}) : HeadlessConsole(std::move(script)) {
        setFontInstaller(installConsoleFonts);
    }
    struct Shown {
        GraphicsScreen screen;
        std::string text;
        int mode;
    };
    std::vector<Shown> shown;

    std::string showPicture() override {
        shown.push_back({graphics(), text(), screenMode()});
        return HeadlessConsole::showPicture();
    }
};

// The birth data of 02 SEP 1990, 2.45 P.M., zone 5, 74.20 west, 41.52 north
// as the entry form leaves them, computed, and the snapshot restored.
void computeTypicalRoad(ChartState& state, const std::string& name);

// A chart state with the default settings whose planets and cusps the test
// sets itself: equal houses of 30 degrees from 0 Aries on the 1st cusp
// (wheelCusp index 4), and every planet in its house text.
void initEqualHouses(ChartState& state);
// Puts a planet at a longitude and writes its house from the equal houses.
void placePlanet(ChartState& state, int body, double longitude);

// Number of pixels of a colour inside a rectangle.
int countColour(const GraphicsScreen& screen, int x, int y, int width, int height, int colour);
// Number of pixels that are not colour 0 inside a rectangle.
int countLit(const GraphicsScreen& screen, int x, int y, int width, int height);

}  // namespace vimora::testing
