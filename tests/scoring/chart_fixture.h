// Small chart fixtures for the scoring tests: the chart state built and the
// default settings loaded, bodies placed directly, and a console that keeps
// every line of the listing as it ends.
#pragma once

#include <string>
#include <vector>

#include "core/chart_state.h"
#include "core/headless_console.h"
#include "scoring/settings.h"

namespace vimora {

inline ChartState defaultChart() {
    ChartState state;
    initChartState(state);
    loadDefaultSettings(state);
    return state;
}

// Writes the planet's house field of bodyHouseText ("10TH HOUSE", " 1ST HOUSE").
inline void setPlanetHouse(ChartState& state, int planet, int house) {
    static const char* const suffix[13] = {"", "ST", "ND", "RD", "TH", "TH", "TH", "TH", "TH", "TH", "TH", "TH", "TH"};
    std::string number = std::to_string(house);
    if (number.size() < 2) number = " " + number;
    const std::string field = number + suffix[house] + " HOUSE";
    state.bodyHouseText.replace(static_cast<std::size_t>(planet - 1) * 10, 10, field);
}

inline void placeBody(ChartState& state, int b, double longitude, double declination) {
    state.bodyLongitude[static_cast<std::size_t>(b)] = longitude;
    state.bodyDeclination[static_cast<std::size_t>(b)] = declination;
}

// A console that records each listing line (its text and the colour of its
// first letter) as the line ends, however far the screen has scrolled.
class RecordingConsole : public HeadlessConsole {
public:
    std::vector<std::string> lines;
    std::vector<int> colours;

protected:
    void lineEnded(int row) override {
        lines.push_back(rowText(row));
        colours.push_back(colourAt(row, 1));
    }
};

// A listing line as it reads on the screen: the text, blanks up to the value
// column, then the figure.
inline std::string listingRow(const std::string& text, int column, const std::string& figure) {
    return text + std::string(static_cast<std::size_t>(column - 1) - text.size(), ' ') + figure;
}

}  // namespace vimora
