#include "entry/form_screen.h"

#include <string>

#include "core/text_screen.h"
#include "core/utf8.h"

namespace vimora {

namespace {

constexpr int detailFirstRow = 12;
constexpr int detailLastRow = 24;
constexpr int dataLastRow = 11;
constexpr int reminderRow = 24;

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

void writeStoredAnswer(Console& console, std::string_view value) {
    console.print("? ");
    const int room = TextScreen::columns - console.cursorColumn();
    console.printLine(letterSlice(value, 0, room > 0 ? static_cast<std::size_t>(room) : 0));
}

}  // namespace vimora
