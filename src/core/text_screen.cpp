#include "core/text_screen.h"

#include <algorithm>

namespace vimora {

TextScreen::TextScreen(int rows) : rows_(rows), cells_(static_cast<std::size_t>(rows * columns)) {}

void TextScreen::resize(int rows) {
    rows_ = rows;
    cells_.assign(static_cast<std::size_t>(rows * columns), Cell{});
}

const Cell& TextScreen::cell(int row, int column) const {
    return cells_[static_cast<std::size_t>((row - 1) * columns + (column - 1))];
}

void TextScreen::setCell(int row, int column, const Cell& cell) {
    if (row < 1 || row > rows_ || column < 1 || column > columns) return;
    cells_[static_cast<std::size_t>((row - 1) * columns + (column - 1))] = cell;
}

void TextScreen::clearRows(int first, int last, std::uint8_t background) {
    Cell blank;
    blank.background = background;
    for (int row = std::max(first, 1); row <= std::min(last, rows_); ++row)
        for (int column = 1; column <= columns; ++column) setCell(row, column, blank);
}

void TextScreen::scrollUp(int first, int last, std::uint8_t background) {
    first = std::max(first, 1);
    last = std::min(last, rows_);
    for (int row = first; row < last; ++row)
        for (int column = 1; column <= columns; ++column) setCell(row, column, cell(row + 1, column));
    clearRows(last, last, background);
}

std::string TextScreen::rowText(int row) const {
    std::string text;
    for (int column = 1; column <= columns; ++column) text += cell(row, column).letter;
    return text;
}

}  // namespace vimora
