#include "scoring/chart_reading.h"

#include <cmath>

#include "core/number_format.h"

namespace vimora {

bool leftOutOfScoring(int bodyIndex) { return bodyIndex >= 11 && bodyIndex <= 13; }

int signOf(double longitude) {
    if (!(longitude >= 0.0 && longitude < 360.0)) return 0;
    return static_cast<int>(std::floor(longitude / 30.0)) + 1;
}

int planetHouse(const ChartState& state, int bodyIndex) {
    const std::size_t start = static_cast<std::size_t>((bodyIndex - 1) * 10);
    if (bodyIndex < 1 || start + 2 > state.bodyHouseText.size()) return 0;
    const char tens = state.bodyHouseText[start];
    const char units = state.bodyHouseText[start + 1];
    if ((tens == ' ' || tens == '1') && units >= '0' && units <= '9') {
        const int house = (tens == '1' ? 10 : 0) + (units - '0');
        return house >= 1 && house <= 12 ? house : 0;
    }
    const double number = valueOfText(std::string_view(state.bodyHouseText).substr(start, 2));
    if (!(number >= 1.0 && number <= 12.0)) return 0;
    const double whole = std::nearbyint(number);
    return whole == number ? static_cast<int>(whole) : 0;
}

std::string_view bodyNameView(const ChartState& state, int bodyIndex) {
    const std::size_t start = static_cast<std::size_t>((bodyIndex - 1) * 10);
    if (bodyIndex < 1 || start >= state.bodyNames.size()) return {};
    return std::string_view(state.bodyNames).substr(start, 10);
}

}  // namespace vimora
