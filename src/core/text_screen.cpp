#include "core/text_screen.h"

#include <algorithm>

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

void TextScreen::clearRows(int first, int last, std::uint8_t background) {
    Cell blank;
    blank.background = background;
    for (int row = std::max(first, 1); row <= std::min(last, rows_); ++row) {
        // Filling from a cell of the row itself lets the compiler copy whole
        // cells; from the local it rebuilds each copy byte by byte.
        Cell* const cells = &at(row, 1);
        cells[0] = blank;
        std::fill_n(cells + 1, columns - 1, cells[0]);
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
