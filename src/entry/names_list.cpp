#include "entry/names_list.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "core/number_format.h"
#include "core/utf8.h"

namespace vimora {

namespace {

// Columns of the list: number, name, date. A name is cut to the letters
// that fit before the date column and a date to the end of the row, so that
// every record takes one row whatever the file holds.
constexpr int nameColumn = 7;
constexpr int dateColumn = 30;
constexpr std::size_t shownNameLetters = dateColumn - nameColumn;
constexpr std::size_t shownDateLetters = 80 - dateColumn + 1;

// Where the error screen says what is wrong: the free rows 16 to 18, under
// the screen's own lines.
constexpr int detailFirstRow = 16;
constexpr int detailLastRow = 18;
constexpr int detailColumn = 18;
constexpr std::size_t detailWidth = 80 - detailColumn + 1;

// Fills with blanks up to `column` of the current row.
void padTo(Console& console, int column) {
    while (console.cursorColumn() < column) console.print(" ");
}

void storeRecord(ChartState& state, int k, const NamesRecord& record) {
    state.nameField[k] = record[nameAt];
    state.dateField[k] = record[dateAt];
    state.timeField[k] = record[timeAt];
    state.ampmField[k] = record[ampmAt];
    state.zoneField[k] = record[zoneAt];
    state.longitudeField[k] = record[longitudeAt];
    state.latitudeField[k] = record[latitudeAt];
}

NamesRecord recordAt(const ChartState& state, int k) {
    return {state.nameField[k],  state.dateField[k],      state.timeField[k],    state.ampmField[k],
            state.zoneField[k],  state.longitudeField[k], state.latitudeField[k]};
}

void listRecords(const ChartState& state, Console& console, int count) {
    console.printAt(2, 1, 12, "Choose the number of the name you want to view:");
    console.newLine();
    console.printLine();
    console.setColor(14);
    for (int i = 1; i <= count; ++i) {
        console.print(formatPlain(double(i)));
        padTo(console, nameColumn);
        console.print(columnSlice(state.nameField[i], shownNameLetters));
        padTo(console, dateColumn);
        console.print(columnSlice(state.dateField[i], shownDateLetters));
        console.newLine();
    }
    console.printLine();
    console.setColor(11);
    console.printLine("Enter the number of the name you want to view OR hit <ENTER> to exit.");
}

// Why the names file could not be read at all.
std::string unreadableReason(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) return "There is no " + path + " in this folder.";
    if (!error && status.type() != std::filesystem::file_type::regular) return path + " is not a regular file.";
    return path + " cannot be read.";
}

}  // namespace

void namesFileErrorScreen(ChartState& state, Console& console, const std::string& detail) {
    console.printAt(12, 26, 28, "ERROR in file called NAMES.FIL");
    console.printAt(14, 18, 11, "Please fix this file before using this option.");
    int row = detailFirstRow;
    for (const std::string& line : wrapAtBlanks(detail, detailWidth))
        if (row <= detailLastRow) console.printAt(row++, detailColumn, 15, line);
    console.printAt(20, 18, 14, "Press any key  when you are ready to continue.");
    waitForKey(console);
    state.namesFileError = 1;
}

void showNamesList(ChartState& state, Console& console, const std::string& path) {
    state.namesFileError = 0;
    console.setTextWindow(1, 25);
    console.clearTextWindow();
    console.clearScreen();
    storeRecord(state, 0, NamesRecord{});

    const auto capacity = static_cast<std::size_t>(std::clamp<int>(state.namesCapacity, 0, namesCapacityBound));
    const std::optional<NamesContent> content = readNamesFile(path, capacity, [&console] { console.checkStop(); });
    if (!content) {
        namesFileErrorScreen(state, console, unreadableReason(path));
        return;
    }
    const int count = static_cast<int>(content->records.size());
    for (int k = 1; k <= namesCapacityBound; ++k)
        storeRecord(state, k, k <= count ? content->records[k - 1] : NamesRecord{});
    if (content->endedInsideRecord) {
        namesFileErrorScreen(state, console,
                             "line " + std::to_string(content->cutRecordLine) +
                                 ": the file ends inside the record that begins there, after " +
                                 std::to_string(content->cutRecordFields) + " of its " +
                                 std::to_string(namesFieldCount) + " fields.");
        console.clearScreen();
    }

    for (;;) {
        listRecords(state, console, count);
        state.namesSelection = console.inputLine("");
        if (state.namesSelection.empty()) {
            state.namesSelection = "REDO";
            return;
        }
        const double n = valueOfText(state.namesSelection);
        if (n > count || n < 1) {
            console.clearScreen();
            continue;
        }
        const int k = static_cast<int>(std::nearbyint(n));
        storeRecord(state, 0, recordAt(state, k));
        console.clearScreen();
        return;
    }
}

}  // namespace vimora
