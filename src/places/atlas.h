// The atlas of birth places: the GeoNames table of populated places with at
// least 500 people (CC BY 4.0, see data/PLACES-LICENSE), as the program's own
// file data/places.gz written by scripts/make_places.mjs.
//
// A search text is a place's name, optionally followed by ", REGION" or
// ", COUNTRY" or ", REGION, COUNTRY" (a code such as "NY" or "US", or the
// name, e.g. "New York" or "United States"). Names are compared folded:
// lower case, accents dropped ("Zürich" and "zurich" are the same), hyphens
// read as blanks, runs of blanks as one. The name, its ASCII form and its
// alternate names in Latin letters are searched; places named by the whole
// text come first, then places with a name that begins with it, each group
// by population, most populous first.
//
// Only the directory of the file is read on opening; the blocks of names
// and places are inflated when a search first needs them and then kept.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vimora {

struct Place {
    std::string name;         // as GeoNames spells it, UTF-8
    std::string regionCode;   // GeoNames first-level subdivision code ("NY", "11", ...)
    std::string regionName;   // its name when one is known ("New York"), else empty
    std::string countryCode;  // ISO 3166-1 alpha-2
    std::string countryName;  // from Debian's iso-codes
    int latitudeMinutes = 0;  // whole arcminutes, north positive
    int longitudeMinutes = 0; // whole arcminutes, east positive
    std::uint32_t population = 0;
    std::string zone;         // IANA zone name
};

class Atlas {
public:
    // Opens the atlas file at `path`; nothing when it is missing or is no
    // atlas file, with the reason in `problem`.
    static std::unique_ptr<Atlas> open(const std::string& path, std::string& problem);

    // The same for the file's bytes, read elsewhere; `name` names the file
    // in the problem.
    static std::unique_ptr<Atlas> fromFileBytes(std::string bytes, const std::string& name, std::string& problem);

    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    // At most `limit` places for the search text, best first.
    std::vector<Place> search(std::string_view text, std::size_t limit);

    // A text folded as names are compared.
    std::string fold(std::string_view text) const;

    std::size_t placeCount() const;

    // The place of population rank `rank` (0 the most populous); nothing
    // beyond the last or when its block is damaged.
    std::optional<Place> placeAt(std::size_t rank);

    struct Content;

private:
    explicit Atlas(std::unique_ptr<Content> content);
    std::unique_ptr<Content> content_;
};

}  // namespace vimora
