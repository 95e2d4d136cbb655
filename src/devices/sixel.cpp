#include "devices/sixel.h"

#include <array>
#include <vector>

#include "core/palette.h"

namespace vimora {

namespace {

constexpr int bandHeight = 6;
constexpr int sixelAttribute = 4;

void appendRun(std::string& out, char letter, int count) {
    if (count <= 0) return;
    if (count > 3) {
        out += '!';
        out += std::to_string(count);
        out += letter;
    } else {
        out.append(static_cast<std::size_t>(count), letter);
    }
}

}  // namespace

std::string encodeSixel(const GraphicsScreen& screen, int outWidth, int outHeight) {
    std::string out = "\x1bP0;1;0q";
    out += "\"1;1;" + std::to_string(outWidth) + ";" + std::to_string(outHeight);
    for (std::size_t colour = 0; colour < 16; ++colour) {
        const std::uint32_t rgb = pcPalette[colour];
        auto percent = [](std::uint32_t channel) { return std::to_string((channel * 100 + 127) / 255); };
        out += "#" + std::to_string(colour) + ";2;" + percent(rgb >> 16 & 0xFF) + ";" + percent(rgb >> 8 & 0xFF) +
               ";" + percent(rgb & 0xFF);
    }
    std::vector<int> sourceX(static_cast<std::size_t>(outWidth));
    for (int x = 0; x < outWidth; ++x)
        sourceX[static_cast<std::size_t>(x)] = static_cast<int>(static_cast<long>(x) * screen.width() / outWidth);
    std::vector<std::array<unsigned char, 16>> bits(static_cast<std::size_t>(outWidth));
    for (int top = 0; top < outHeight; top += bandHeight) {
        std::array<bool, 16> used{};
        for (auto& column : bits) column.fill(0);
        for (int dy = 0; dy < bandHeight && top + dy < outHeight; ++dy) {
            const int sourceY = static_cast<int>(static_cast<long>(top + dy) * screen.height() / outHeight);
            for (int x = 0; x < outWidth; ++x) {
                const auto colour = static_cast<std::size_t>(screen.pixel(sourceX[static_cast<std::size_t>(x)], sourceY));
                bits[static_cast<std::size_t>(x)][colour] |= static_cast<unsigned char>(1 << dy);
                used[colour] = true;
            }
        }
        bool firstColour = true;
        for (std::size_t colour = 0; colour < 16; ++colour) {
            if (!used[colour]) continue;
            if (!firstColour) out += '$';
            firstColour = false;
            out += "#" + std::to_string(colour);
            char runLetter = 0;
            int runLength = 0;
            for (int x = 0; x < outWidth; ++x) {
                const char letter = static_cast<char>('?' + bits[static_cast<std::size_t>(x)][colour]);
                if (letter == runLetter) {
                    ++runLength;
                } else {
                    appendRun(out, runLetter, runLength);
                    runLetter = letter;
                    runLength = 1;
                }
            }
            // Trailing empty columns need not be sent.
            if (runLetter != '?') appendRun(out, runLetter, runLength);
        }
        out += '-';
    }
    out += "\x1b\\";
    return out;
}

bool attributesListSixel(const std::string& answer) {
    const std::size_t start = answer.find("\x1b[?");
    if (start == std::string::npos) return false;
    const std::size_t end = answer.find('c', start);
    if (end == std::string::npos) return false;
    // The first value is the terminal's class; the attributes follow it.
    int value = -1;
    int position = 0;
    for (std::size_t i = start + 3; i <= end; ++i) {
        const char c = answer[i];
        if (c >= '0' && c <= '9') {
            value = (value < 0 ? 0 : value * 10) + (c - '0');
        } else {
            if (position > 0 && value == sixelAttribute) return true;
            value = -1;
            ++position;
        }
    }
    return false;
}

}  // namespace vimora
