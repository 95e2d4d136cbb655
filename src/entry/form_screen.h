// The screen areas of the entry form: the data rows 1 to 11 (one row a
// field), the detail area of rows 12 to 24 with the instructions of the
// current field, and the reminder on row 24.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/console.h"

namespace vimora {

// Field labels and markers of the data rows.
inline constexpr const char* nameLabel = "  NAME:                ";
inline constexpr const char* dateLabel = "  DATE: DD MON YEAR=   ";
inline constexpr const char* timeLabel = "  TIME: HH.MM=         ";
inline constexpr const char* ampmLabel = "  A.M. (A) OR P.M. (P) ";
inline constexpr const char* zoneLabel = "  TIME ZONE (IN HOURS) ";
inline constexpr const char* longitudeLabel = "  LONGITUDE: DDD.MM=   ";
inline constexpr const char* latitudeLabel = "  LATITUDE: DD.MM=     ";
inline constexpr const char* noMarker = "   ";

// The data rows that no field uses (below the latitude), and the detail
// rows that no field's instructions reach.
inline constexpr int firstFreeDataRow = 9;
inline constexpr int lastFreeDataRow = 11;
inline constexpr int firstFreeDetailRow = 22;
inline constexpr int lastFreeDetailRow = 23;

// Clears the detail area (text window rows 12 to 24), writes "DETAIL:" at
// row 12 in colour 12 without ending the line, and sets colour 11.
void showDetailHeader(Console& console);

// Writes the reminder on row 24 in colour 9, sets colour 10 and the text
// window to the data rows 1 to 11.
void showEnterReminder(Console& console);

// Writes the last instruction line in `colour`, then the reminder, then
// blanks the field's row over `width` columns and puts the cursor at its
// column 1, ready for the marker and the label.
void askField(Console& console, int row, int width, std::string_view lastLine, int colour = 11);

// Writes the marker in colour 10 and the label in colour 14, and leaves
// colour 15 set for the value.
void writeFieldLabel(Console& console, std::string_view marker, std::string_view label);

// Reads a field's answer on its row (the cursor after the label) until
// `accepted` takes it. A refused answer is met with "Redo from start" on the
// row below and asked for again on the next one; once an answer is taken,
// the field's row shows it as if it had been typed there at once, the two
// rows below show again what they showed before, and the cursor goes to the
// start of the next row. Returns the answer, trimmed.
std::string readFieldAnswer(Console& console, const std::function<bool(const std::string&)>& accepted);

// Writes a line on `row` (blanked first) in `colour`, leaving the cursor,
// colour and text window as they were.
void writeAside(Console& console, int row, int colour, std::string_view text);

// The data rows 1 to 11 as they stand, and puts them back after a screen
// that cleared them.
std::vector<Cell> saveDataRows(const Console& console);
void restoreDataRows(Console& console, const std::vector<Cell>& rows);

// Writes "? " and a value taken from the names file, cut to the letters a
// typed answer could have on the rest of the row, and ends the line.
void writeStoredAnswer(Console& console, std::string_view value);

}  // namespace vimora
