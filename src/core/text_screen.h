// The text screen as a grid of cells: 80 columns by 25, 43 or 60 rows.
// Rows and columns count from 1. A cell holds one letter (UTF-8) and its
// colours; the model knows nothing of the device that shows it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vimora {

// One letter of a cell as UTF-8 (one code point, at most 4 bytes), held in
// the cell itself so that cells copy as plain bytes.
class CellLetter {
public:
    CellLetter() = default;
    // Keeps the first 4 bytes of a longer text.
    CellLetter(std::string_view utf8) { assign(utf8); }
    void assign(std::string_view utf8) {
        size_ = static_cast<std::uint8_t>(utf8.size() < 4 ? utf8.size() : 4);
        for (std::size_t i = 0; i < size_; ++i) bytes_[i] = utf8[i];
        bytes_[size_] = '\0';
    }

    std::string_view view() const { return {bytes_, size_}; }
    // The letter with a terminating NUL.
    const char* c_str() const { return bytes_; }

private:
    char bytes_[5] = {' ', '\0', '\0', '\0', '\0'};
    std::uint8_t size_ = 1;
};

struct Cell {
    CellLetter letter;
    std::uint8_t foreground = 7;  // 0..31, 16..31 blinking
    std::uint8_t background = 0;  // 0..7
};

static_assert(sizeof(Cell) == 8 && std::is_trivially_copyable_v<Cell>, "a cell is one machine word");

class TextScreen {
public:
    static constexpr int columns = 80;

    explicit TextScreen(int rows = 25);

    int rows() const { return rows_; }
    void resize(int rows);

    const Cell& cell(int row, int column) const;
    void setCell(int row, int column, const Cell& cell);
    // The same, written in place: the letter as UTF-8 and its colours.
    void setCell(int row, int column, std::string_view letter, std::uint8_t foreground, std::uint8_t background) {
        if (row < 1 || row > rows_ || column < 1 || column > columns) return;
        Cell& target = at(row, column);
        target.letter.assign(letter);
        target.foreground = foreground;
        target.background = background;
    }
    // Writes one letter a byte of a printable ASCII text, from (row, column)
    // rightwards; what passes the last column is left out.
    void setAsciiLetters(int row, int column, std::string_view text, std::uint8_t foreground,
                         std::uint8_t background);
    void clearRows(int first, int last, std::uint8_t background);
    void scrollUp(int first, int last, std::uint8_t background);

    // The letters of one row, trailing blanks kept.
    std::string rowText(int row) const;

private:
    Cell& at(int row, int column) {
        return cells_[rowOffsets_[static_cast<std::size_t>(row - 1)] + static_cast<std::size_t>(column - 1)];
    }

    int rows_ = 0;
    std::vector<Cell> cells_;
    // Where each row's cells begin in cells_, row 1 first: a scroll moves
    // these offsets, not the cells.
    std::vector<std::size_t> rowOffsets_;
};

}  // namespace vimora
