#include "core/text_screen.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vimora {


TextScreen::TextScreen(int rows) { resize(rows); }

void TextScreen::resize(int rows) {
    rows_ = rows;
    cells_.assign(static_cast<std::size_t>(rows * columns), Cell{});
    rowOffsets_.resize(static_cast<std::size_t>(rows));
    for (std::size_t row = 0; row < rowOffsets_.size(); ++row) rowOffsets_[row] = row * columns;
}

const Cell& TextScreen::cell(int row, int column) const {
    return cells_[rowOffsets_[static_cast<std::size_t>(row - 1)] + static_cast<std::size_t>(column - 1)];
}

void TextScreen::setCell(int row, int column, const Cell& cell) {
    if (row < 1 || row > rows_ || column < 1 || column > columns) return;
    at(row, column) = cell;
}

void TextScreen::setAsciiLetters(int row, int column, std::string_view text, std::uint8_t foreground,
                                 std::uint8_t background) {
    if (row < 1 || row > rows_ || column < 1 || column > columns) return;
    const std::size_t count = std::min<std::size_t>(text.size(), static_cast<std::size_t>(columns - column + 1));
    Cell* const cells = &at(row, column);
    for (std::size_t i = 0; i < count; ++i) {
        cells[i].letter.assign(text.substr(i, 1));
        cells[i].foreground = foreground;
        cells[i].background = background;
    }
}

void TextScreen::clearRows(int first, int last, std::uint8_t background) {
    Cell blank;
    blank.background = background;
    // The blank as one machine word, so that each cell is one store (copies
    // of the record itself are rebuilt byte by byte).
    const auto blankBits = std::bit_cast<std::uint64_t>(blank);
    for (int row = std::max(first, 1); row <= std::min(last, rows_); ++row) {
        Cell* const cells = &at(row, 1);
        for (int column = 0; column < columns; ++column) std::memcpy(static_cast<void*>(cells + column), &blankBits, sizeof blankBits);
    }
}

void TextScreen::scrollUp(int first, int last, std::uint8_t background) {
    first = std::max(first, 1);
    last = std::min(last, rows_);
    if (first < last) {
        const auto begin = rowOffsets_.begin();
        std::rotate(begin + (first - 1), begin + first, begin + last);
    }
    clearRows(last, last, background);
}

std::string TextScreen::rowText(int row) const {
    std::string text;
    text.reserve(columns);
    for (int column = 1; column <= columns; ++column) text += cell(row, column).letter.view();
    return text;
}

}  // namespace vimora
