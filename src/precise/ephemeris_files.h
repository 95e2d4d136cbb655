// Where the Swiss Ephemeris finds its JPL-based data files. The library keeps
// its settings, open files and caches per thread, so each thread that
// computes is readied on its own.
#pragma once

#include <string>

namespace vimora {

// The folder of the data files: VIMORA_EPHE_PATH when it is set and not
// empty, else the folder Debian's package swe-basic-data fills.
std::string defaultEphemerisFolder();

// Makes the calling thread's library read its data files from `folder`
// (where no file covers a date, the library uses its analytic theory). The
// thread's files are closed when it ends.
void useEphemerisFolder(const std::string& folder);

// The Swiss Ephemeris library's version, e.g. "2.10.03".
std::string swissEphemerisVersion();

// Readies the calling thread with defaultEphemerisFolder() unless it was
// readied before.
void readyEphemerisThread();

}  // namespace vimora
