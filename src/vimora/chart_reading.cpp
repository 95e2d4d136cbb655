#include "vimora/chart_reading.h"

#include <cmath>

#include "shell/number_format.h"

namespace vimora {

bool leftOutOfScoring(int bodyIndex) { return bodyIndex >= 11 && bodyIndex <= 13; }

int signOf(double longitude) {
    if (!(longitude >= 0.0 && longitude < 360.0)) return 0;
    return static_cast<int>(std::floor(longitude / 30.0)) + 1;
}

int planetHouse(const ChartState& state, int bodyIndex) {
    const std::string field = tableField(state.bodyHouseText, bodyIndex, 10);
    const double number = valueOfText(field.substr(0, 2));
    if (!(number >= 1.0 && number <= 12.0)) return 0;
    const double whole = std::nearbyint(number);
    return whole == number ? static_cast<int>(whole) : 0;
}

std::string bodyNameField(const ChartState& state, int bodyIndex) {
    return tableField(state.bodyNames, bodyIndex, 10);
}

}  // namespace vimora
