#include "app/ephemeris_option.h"

namespace vimora {

namespace {

constexpr const char* ephemerisHelp =
    "the ephemeris: series (default: the program's own series) or precise (the Swiss Ephemeris: the "
    "JPL data files from 1800 to 2399, found in VIMORA_EPHE_PATH or Debian's folder, its analytic "
    "theory for other dates or without them)";

}  // namespace

void addEphemerisOption(CLI::App& app, std::string& mode) {
    app.add_option("--ephemeris", mode, ephemerisHelp)
        ->check(CLI::IsMember({"series", "precise"}))
        ->group("Ephemeris");
}

EphemerisMode ephemerisModeNamed(const std::string& mode) {
    return mode == "precise" ? EphemerisMode::precise : EphemerisMode::series;
}

}  // namespace vimora
