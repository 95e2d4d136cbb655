#include "entry/form_screen.h"

#include <string>
#include <vector>

#include "core/text_screen.h"
#include "core/utf8.h"

namespace vimora {

namespace {

constexpr int detailFirstRow = 12;
constexpr int detailLastRow = 24;
constexpr int dataLastRow = 11;
constexpr int reminderRow = 24;
constexpr int fieldRowWidth = 79;

}  // namespace

void showDetailHeader(Console& console) {
    console.setTextWindow(detailFirstRow, detailLastRow);
    console.clearTextWindow();
    console.printAt(detailFirstRow, 1, 12, "DETAIL:");
    console.setColor(11);
}

void showEnterReminder(Console& console) {
    console.printAt(reminderRow, 1, 9, "Hit 'ENTER' when you are finished entering your data.");
    console.setColor(10);
    console.setTextWindow(1, dataLastRow);
}

void askField(Console& console, int row, int width, std::string_view lastLine, int colour) {
    console.setColor(colour);
    console.printLine(lastLine);
    showEnterReminder(console);
    console.locate(row, 1);
    console.print(std::string(static_cast<std::size_t>(width), ' '));
    console.locate(row, 1);
}

void writeFieldLabel(Console& console, std::string_view marker, std::string_view label) {
    console.setColor(10);
    console.print(marker);
    console.setColor(14);
    console.print(label);
    console.setColor(15);
}

namespace {

struct KeptCell {
    int row;
    int column;
    Cell cell;
};

}  // namespace

std::string readFieldAnswer(Console& console, const std::function<bool(const std::string&)>& accepted) {
    const int row = console.cursorRow();
    const int promptColumn = console.cursorColumn();
    const int colour = console.foreground();
    std::vector<KeptCell> kept;
    for (int r = row + 1; r <= row + 2; ++r)
        for (int column = 1; column <= TextScreen::columns; ++column) kept.push_back({r, column, console.screen().cell(r, column)});
    std::string answer = console.inputLine("");
    if (accepted(answer)) return answer;
    while (!accepted(answer)) {
        for (int r = row + 1; r <= row + 2; ++r) {
            console.locate(r, 1);
            console.print(std::string(fieldRowWidth, ' '));
        }
        console.locate(row + 1, 1);
        console.printLine("Redo from start");
        answer = console.inputLine("");
    }
    for (const KeptCell& k : kept) {
        console.locate(k.row, k.column);
        console.setColor(k.cell.foreground, k.cell.background);
        console.print(k.cell.letter.view());
    }
    console.setColor(colour, 0);
    console.locate(row, promptColumn);
    const std::string shown = "? " + answer;
    console.print(columnSlice(shown, static_cast<std::size_t>(TextScreen::columns - promptColumn)));
    const int end = console.cursorColumn();
    if (end <= fieldRowWidth) console.print(std::string(static_cast<std::size_t>(fieldRowWidth - end + 1), ' '));
    console.locate(row + 1, 1);
    return answer;
}

void writeAside(Console& console, int row, int colour, std::string_view text) {
    const int cursorRow = console.cursorRow();
    const int cursorColumn = console.cursorColumn();
    const int foreground = console.foreground();
    const int windowFirst = console.windowFirstRow();
    const int windowLast = console.windowLastRow();
    console.setTextWindow(1, console.textRows());
    console.printAt(row, 1, colour, std::string(TextScreen::columns - 1, ' '));
    console.locate(row, 1);
    console.print(columnSlice(text, TextScreen::columns - 1));
    console.setTextWindow(windowFirst, windowLast);
    console.locate(cursorRow, cursorColumn);
    console.setColor(foreground);
}

std::vector<Cell> saveDataRows(const Console& console) {
    std::vector<Cell> rows;
    for (int row = 1; row <= dataLastRow; ++row)
        for (int column = 1; column <= TextScreen::columns; ++column) rows.push_back(console.screen().cell(row, column));
    return rows;
}

void restoreDataRows(Console& console, const std::vector<Cell>& rows) {
    console.setTextWindow(1, console.textRows());
    std::size_t k = 0;
    for (int row = 1; row <= dataLastRow; ++row)
        for (int column = 1; column <= TextScreen::columns; ++column, ++k)
            if (k < rows.size()) console.printAt(row, column, rows[k].foreground, rows[k].letter.view());
    console.setTextWindow(1, dataLastRow);
}

void writeStoredAnswer(Console& console, std::string_view value) {
    console.print("? ");
    const int room = TextScreen::columns - console.cursorColumn();
    console.printLine(columnSlice(value, room > 0 ? static_cast<std::size_t>(room) : 0));
}

}  // namespace vimora
