// The list of stored names: reads the names file, lists its records and lets
// the user pick one for the entry form.
#pragma once

#include <string>

#include "core/chart_state.h"
#include "core/console.h"
#include "entry/names_file.h"

namespace vimora {

// Reads up to namesCapacity records of the names file at `path`, lists their
// names and dates and asks for a number. On return element 0 of the seven
// record arrays holds the chosen record, or namesSelection is "REDO" (the
// user left without choosing), or namesFileError is 1 (the file was missing,
// unreadable or ended inside a record).
void showNamesList(ChartState& state, Console& console, const std::string& path = namesFileName);

// The screen shown when an operation on the names file fails, with what is
// wrong (when known) in its free rows; waits for a key, then sets
// namesFileError.
void namesFileErrorScreen(ChartState& state, Console& console, const std::string& detail = {});

}  // namespace vimora
