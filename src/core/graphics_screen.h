// The 16-colour graphics screen: a framebuffer of colour numbers 0..15,
// x to the right and y downwards from (0, 0) at the top left.
//
// Images use the planar record of the PC graphics adapters: word 0 the width
// and word 1 the height in pixels, then for each row from the top one group
// of words per colour plane (plane 0 first). A plane's bits of a row are
// bytes in memory order, the leftmost pixel in the most significant bit of
// the first byte; two bytes make one 16-bit word, low byte first. A pixel's
// colour number is the sum of 2^p over the planes p whose bit is set.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace vimora {

// A bitmap font of character cells 8 pixels wide: one byte a row, the
// leftmost pixel in the most significant bit.
struct CellFont {
    int height = 0;
    std::vector<std::uint8_t> rows;                    // glyph g starts at g * height
    std::unordered_map<char32_t, int> glyphOfLetter;   // code point to glyph number
    int fallbackGlyph = -1;                            // shown for letters the font lacks
};

class GraphicsScreen {
public:
    // Sets the size and clears every pixel to colour 0; fonts are kept.
    void reset(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // Colour at (x, y); 0 outside the screen.
    int pixel(int x, int y) const;
    // Sets (x, y) to a colour; points outside the screen are ignored.
    void setPixel(int x, int y, int colour);

    // Straight line between two pixels, both ends included.
    void drawLine(int x0, int y0, int x1, int y1, int colour);
    // Outline of the ellipse around (cx, cy) with horizontal radius rx and
    // vertical radius ry pixels, without gaps.
    void drawEllipse(int cx, int cy, double rx, double ry, int colour);

    // The image record of the rectangle with top-left pixel (x, y).
    std::vector<std::int16_t> captureImage(int x, int y, int width, int height) const;
    // Draws an image record with its top-left pixel at (x, y) by exclusive-or
    // of the colour numbers; image pixels of colour 0 change nothing.
    void drawImageXor(int x, int y, const std::int16_t* record, std::size_t words);

    // Fonts for text cells, chosen by cell height; a cell without a font of
    // its height is drawn blank in the background colour.
    void addFont(CellFont font);
    bool hasFont(int cellHeight) const;
    // Set once the fonts have been looked for, found or not.
    bool fontsSought() const { return fontsSought_; }
    void markFontsSought() { fontsSought_ = true; }

    // Draws one letter (UTF-8) into the character cell (row, column), counted
    // from 1, of a text grid of 80 columns whose cells are 8 pixels wide and
    // cellHeight pixels high. Colours 16..31 (blinking) show steady.
    void drawCellLetter(int row, int column, std::string_view letter, int foreground, int background,
                        int cellHeight);

private:
    const CellFont* fontFor(int cellHeight) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::vector<CellFont> fonts_;
    bool fontsSought_ = false;
};

// The code point of the first letter of a UTF-8 text; U+FFFD when invalid,
// 0 for an empty text.
char32_t firstCodePoint(std::string_view letter);

}  // namespace vimora
