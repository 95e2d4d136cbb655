#include "precise/ephemeris_files.h"

#include <cstdlib>

#include <swephexp.h>

namespace vimora {

namespace {

// The library's state of one thread: readied once, closed when the thread ends.
struct ThreadLibrary {
    bool ready = false;
    ThreadLibrary() = default;
    ThreadLibrary(const ThreadLibrary&) = delete;
    ThreadLibrary& operator=(const ThreadLibrary&) = delete;
    ~ThreadLibrary() {
        if (ready) swe_close();
    }
};

thread_local ThreadLibrary threadLibrary;

}  // namespace

std::string defaultEphemerisFolder() {
    const char* chosen = std::getenv("VIMORA_EPHE_PATH");
    if (chosen != nullptr && *chosen != '\0') return chosen;
    return VIMORA_DEBIAN_EPHE_FOLDER;
}

std::string swissEphemerisVersion() {
    char version[AS_MAXCH] = "";
    return swe_version(version);
}

void useEphemerisFolder(const std::string& folder) {
    swe_set_ephe_path(folder.c_str());
    threadLibrary.ready = true;
}

void readyEphemerisThread() {
    if (!threadLibrary.ready) useEphemerisFolder(defaultEphemerisFolder());
}

}  // namespace vimora
