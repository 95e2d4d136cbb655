// The atlas of places: the input is the bytes of a places file. A file that
// opens answers every search and every rank without faults, with places
// whose coordinates lie on the globe and whose zone is named.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "places/atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string problem;
    std::unique_ptr<vimora::Atlas> atlas =
        vimora::Atlas::fromFileBytes(std::string(reinterpret_cast<const char*>(data), size), "input", problem);
    if (!atlas) {
        if (problem.empty()) std::abort();
        return 0;
    }
    auto check = [](const vimora::Place& place) {
        if (std::abs(place.latitudeMinutes) > 90 * 60 || std::abs(place.longitudeMinutes) > 180 * 60 ||
            place.zone.empty())
            std::abort();
    };
    for (const char* text : {"Goshen, NY", "zurich", "p", "New York", "Paris, US", "a, b, c", ""})
        for (const vimora::Place& place : atlas->search(text, 20)) check(place);
    for (std::size_t rank = 0; rank < atlas->placeCount() && rank < 64; ++rank)
        if (const std::optional<vimora::Place> place = atlas->placeAt(rank)) check(*place);
    return 0;
}
