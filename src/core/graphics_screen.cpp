#include "core/graphics_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vimora {

namespace {

constexpr int planeCount = 4;

int wordsPerPlaneRow(int width) { return (width + 15) / 16; }

}  // namespace

void GraphicsScreen::reset(int width, int height) {
    width_ = width;
    height_ = height;
    pixels_.assign(static_cast<std::size_t>(width * height), 0);
}

int GraphicsScreen::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<std::size_t>(y * width_ + x)];
}

void GraphicsScreen::setPixel(int x, int y, int colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y * width_ + x)] = static_cast<std::uint8_t>(colour & 15);
}

void GraphicsScreen::drawLine(int x0, int y0, int x1, int y1, int colour) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        setPixel(x0, y0, colour);
        if (x0 == x1 && y0 == y1) return;
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x0 += sx;
        }
        if (doubled <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

void GraphicsScreen::drawEllipse(int cx, int cy, double rx, double ry, int colour) {
    auto plotFour = [&](int dx, int dy) {
        setPixel(cx + dx, cy + dy, colour);
        setPixel(cx - dx, cy + dy, colour);
        setPixel(cx + dx, cy - dy, colour);
        setPixel(cx - dx, cy - dy, colour);
    };
    if (rx <= 0 || ry <= 0) {
        setPixel(cx, cy, colour);
        return;
    }
    // One pass by columns and one by rows, so that both the flat and the
    // steep parts of the outline are closed.
    for (int dx = 0; dx <= static_cast<int>(rx); ++dx) {
        const double t = dx / rx;
        plotFour(dx, static_cast<int>(std::lround(ry * std::sqrt(std::max(0.0, 1 - t * t)))));
    }
    for (int dy = 0; dy <= static_cast<int>(ry); ++dy) {
        const double t = dy / ry;
        plotFour(static_cast<int>(std::lround(rx * std::sqrt(std::max(0.0, 1 - t * t)))), dy);
    }
}

std::vector<std::int16_t> GraphicsScreen::captureImage(int x, int y, int width, int height) const {
    const int words = wordsPerPlaneRow(width);
    std::vector<std::int16_t> record(2 + static_cast<std::size_t>(height * planeCount * words), 0);
    record[0] = static_cast<std::int16_t>(width);
    record[1] = static_cast<std::int16_t>(height);
    std::size_t at = 2;
    for (int row = 0; row < height; ++row)
        for (int plane = 0; plane < planeCount; ++plane)
            for (int word = 0; word < words; ++word) {
                unsigned bits = 0;
                for (int bit = 0; bit < 16; ++bit) {
                    const int column = word * 16 + bit;
                    if (column >= width || (pixel(x + column, y + row) >> plane & 1) == 0) continue;
                    // Byte bit / 8 of the word, the pixel's place counted from its top bit.
                    bits |= 1u << ((bit / 8) * 8 + 7 - bit % 8);
                }
                record[at++] = static_cast<std::int16_t>(static_cast<std::uint16_t>(bits));
            }
    return record;
}

void GraphicsScreen::drawImageXor(int x, int y, const std::int16_t* record, std::size_t words) {
    if (words < 2) return;
    const int width = record[0];
    const int height = record[1];
    const int perRow = wordsPerPlaneRow(width);
    if (width <= 0 || height <= 0 || 2 + static_cast<std::size_t>(height * planeCount * perRow) > words) return;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            int colour = 0;
            for (int plane = 0; plane < planeCount; ++plane) {
                const auto word = static_cast<std::uint16_t>(
                    record[2 + static_cast<std::size_t>((row * planeCount + plane) * perRow + column / 16)]);
                const int bit = column % 16;
                if ((word >> ((bit / 8) * 8 + 7 - bit % 8) & 1u) != 0) colour |= 1 << plane;
            }
            if (colour != 0) setPixel(x + column, y + row, pixel(x + column, y + row) ^ colour);
        }
}

void GraphicsScreen::addFont(CellFont font) {
    std::erase_if(fonts_, [&](const CellFont& held) { return held.height == font.height; });
    fonts_.push_back(std::move(font));
}

bool GraphicsScreen::hasFont(int cellHeight) const { return fontFor(cellHeight) != nullptr; }

const CellFont* GraphicsScreen::fontFor(int cellHeight) const {
    for (const CellFont& font : fonts_)
        if (font.height == cellHeight) return &font;
    return nullptr;
}

void GraphicsScreen::drawCellLetter(int row, int column, std::string_view letter, int foreground,
                                    int background, int cellHeight) {
    const int left = (column - 1) * 8;
    const int top = (row - 1) * cellHeight;
    const CellFont* font = fontFor(cellHeight);
    int glyph = -1;
    if (font != nullptr) {
        const auto found = font->glyphOfLetter.find(firstCodePoint(letter));
        glyph = found != font->glyphOfLetter.end() ? found->second : font->fallbackGlyph;
        if (glyph >= 0 && static_cast<std::size_t>((glyph + 1) * cellHeight) > font->rows.size()) glyph = -1;
    }
    for (int y = 0; y < cellHeight; ++y) {
        const unsigned bits = glyph < 0 ? 0u : font->rows[static_cast<std::size_t>(glyph * cellHeight + y)];
        for (int x = 0; x < 8; ++x)
            setPixel(left + x, top + y, (bits >> (7 - x) & 1u) != 0 ? foreground & 15 : background);
    }
}

char32_t firstCodePoint(std::string_view letter) {
    if (letter.empty()) return 0;
    const auto lead = static_cast<unsigned char>(letter[0]);
    int length = 1;
    char32_t code = lead;
    if (lead >= 0xF0) length = 4, code = lead & 0x07u;
    else if (lead >= 0xE0) length = 3, code = lead & 0x0Fu;
    else if (lead >= 0xC0) length = 2, code = lead & 0x1Fu;
    else if (lead >= 0x80) return 0xFFFD;
    if (static_cast<int>(letter.size()) < length) return 0xFFFD;
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(letter[static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) return 0xFFFD;
        code = code << 6 | (next & 0x3Fu);
    }
    return code;
}

}  // namespace vimora
