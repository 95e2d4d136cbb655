// The text screen as a grid of cells: 80 columns by 25, 43 or 60 rows.
// Rows and columns count from 1. A cell holds one letter (UTF-8) and its
// colours; the model knows nothing of the device that shows it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vimora {

struct Cell {
    std::string letter = " ";
    std::uint8_t foreground = 7;  // 0..31, 16..31 blinking
    std::uint8_t background = 0;  // 0..7
};

class TextScreen {
public:
    static constexpr int columns = 80;

    explicit TextScreen(int rows = 25);

    int rows() const { return rows_; }
    void resize(int rows);

    const Cell& cell(int row, int column) const;
    void setCell(int row, int column, const Cell& cell);
    void clearRows(int first, int last, std::uint8_t background);
    void scrollUp(int first, int last, std::uint8_t background);

    // The letters of one row, trailing blanks kept.
    std::string rowText(int row) const;

private:
    int rows_;
    std::vector<Cell> cells_;
};

}  // namespace vimora
