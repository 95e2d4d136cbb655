#include "precise/ephemeris_files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <system_error>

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

// Each data file covers 600 years.
constexpr int yearsOfOneFile = 600;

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

std::vector<YearSpan> dataFileYears(const std::string& folders) {
    namespace fs = std::filesystem;
    const std::regex fileName(R"(se(pl|mo)_(\d\d)\.se1)");
    std::set<int> planetCenturies;
    std::set<int> moonCenturies;
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t colon = std::min(folders.find(':', start), folders.size());
        const std::string folder = folders.substr(start, colon - start);
        start = colon + 1;
        std::error_code failure;
        for (fs::directory_iterator entry(folder, failure), end; !folder.empty() && !failure && entry != end;
             entry.increment(failure)) {
            std::smatch parts;
            const std::string name = entry->path().filename().string();
            if (!std::regex_match(name, parts, fileName)) continue;
            (parts[1] == "pl" ? planetCenturies : moonCenturies).insert(std::stoi(parts[2]));
        }
    }
    std::vector<YearSpan> spans;
    for (const int century : planetCenturies) {
        if (moonCenturies.count(century) == 0) continue;
        const YearSpan span{century * 100, century * 100 + yearsOfOneFile - 1};
        if (!spans.empty() && spans.back().last + 1 >= span.first)
            spans.back().last = std::max(spans.back().last, span.last);
        else
            spans.push_back(span);
    }
    return spans;
}

std::string ephemerisDataFilesNote() {
    // The library's own variable, when set, overrides the folder it is given.
    const char* libraryFolders = std::getenv("SE_EPHE_PATH");
    const std::string folder =
        libraryFolders != nullptr && *libraryFolders != '\0' ? libraryFolders : defaultEphemerisFolder();
    const std::vector<YearSpan> spans = dataFileYears(folder);
    if (spans.empty()) return "no ephemeris data files in " + folder + ": the precise mode uses the analytic theory";
    // The JPL ephemeris number is in the files themselves: read one.
    readyEphemerisThread();
    const int middleYear = (spans.front().first + spans.front().last) / 2;
    double position[6];
    char message[AS_MAXCH] = "";
    swe_calc_ut(swe_julday(middleYear, 1, 1, 12.0, SE_GREG_CAL), SE_SUN, SEFLG_SWIEPH, position, message);
    double fileStart = 0;
    double fileEnd = 0;
    int jplNumber = 0;
    const char* file = swe_get_current_file_data(0, &fileStart, &fileEnd, &jplNumber);
    std::string note = file != nullptr && jplNumber > 0 ? "JPL DE" + std::to_string(jplNumber) + " data files for"
                                                        : "ephemeris data files for";
    for (std::size_t i = 0; i < spans.size(); ++i)
        note += (i == 0 ? " " : ", ") + std::to_string(spans[i].first) + " to " + std::to_string(spans[i].last);
    return note + " in " + folder;
}

void readyEphemerisThread() {
    if (!threadLibrary.ready) useEphemerisFolder(defaultEphemerisFolder());
}

}  // namespace vimora
