// Searches of the committed atlas, and how a missing or damaged file is met.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "places/atlas.h"
#include "places/data_files.h"
#include "support/temp_dir.h"

namespace vimora {
namespace {

Atlas& committedAtlas() {
    static std::unique_ptr<Atlas> atlas = [] {
        std::string problem;
        std::unique_ptr<Atlas> opened = Atlas::open(dataFilePath("places.gz"), problem);
        EXPECT_TRUE(opened) << problem;
        return opened;
    }();
    return *atlas;
}

struct SearchCase {
    const char* text;
    const char* name;       // of the best match
    const char* region;     // its region's name
    const char* country;    // its country code
};

// The best match of each text; the GeoNames spelling of each place is
// checked, so an accent typed without it is seen to be found.
const SearchCase searchCases[] = {
    {"New York", "New York City", "New York", "US"},  // an alternate name, ahead of the towns named so
    {"new york", "New York City", "New York", "US"},
    {"Paris", "Paris", "", "FR"},
    {"Paris, US", "Paris", "Texas", "US"},
    {"Paris, FR", "Paris", "", "FR"},
    {"Zurich", "Zürich", "Zürich", "CH"},
    {"ZÜRICH", "Zürich", "Zürich", "CH"},
    {"Sao Paulo", "São Paulo", "", "BR"},
    {"Malmo", "Malmö", "", "SE"},
    {"Goshen, NY", "Goshen", "New York", "US"},
    {"Goshen, New York, United States", "Goshen", "New York", "US"},
    {"Springfield, IL, US", "Springfield", "Illinois", "US"},
    {"Springfield, US", "Springfield", "Missouri", "US"},   // the most populous Springfield
    {"winston salem", "Winston-Salem", "North Carolina", "US"},
    {"Springfie", "Springfield", "Missouri", "US"},        // a prefix
};

class AtlasSearchTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(AtlasSearchTest, BestMatch) {
    const SearchCase& c = GetParam();
    const std::vector<Place> found = committedAtlas().search(c.text, 10);
    ASSERT_FALSE(found.empty()) << c.text;
    EXPECT_EQ(found.front().name, c.name) << c.text;
    EXPECT_EQ(found.front().regionName, c.region) << c.text;
    EXPECT_EQ(found.front().countryCode, c.country) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Texts, AtlasSearchTest, ::testing::ValuesIn(searchCases));

TEST(AtlasTest, PlaceDataOfAMatch) {
    const std::vector<Place> found = committedAtlas().search("Goshen, NY", 10);
    ASSERT_EQ(found.size(), 1u);
    // GeoNames: 41.40204 N, 74.32432 W.
    EXPECT_EQ(found[0].latitudeMinutes, 41 * 60 + 24);
    EXPECT_EQ(found[0].longitudeMinutes, -(74 * 60 + 19));
    EXPECT_EQ(found[0].zone, "America/New_York");
    EXPECT_EQ(found[0].countryName, "United States");
}

TEST(AtlasTest, WholeNamesComeBeforePrefixesAndEachByPopulation) {
    const std::vector<Place> found = committedAtlas().search("Paris", 1000);
    std::size_t lastWhole = 0, firstLonger = found.size();
    std::uint32_t population = UINT32_MAX;
    for (std::size_t k = 0; k < found.size(); ++k) {
        const std::string folded = committedAtlas().fold(found[k].name);
        if (folded == "paris") {
            lastWhole = k;
            EXPECT_LE(found[k].population, population) << k;
            population = found[k].population;
        } else if (folded.rfind("paris", 0) == 0 && firstLonger == found.size()) {
            firstLonger = k;
        }
    }
    EXPECT_GT(lastWhole, 10u);
    EXPECT_LT(lastWhole, firstLonger);
    EXPECT_LT(firstLonger, found.size());
}

TEST(AtlasTest, QualifiersOnlyNarrow) {
    for (const Place& place : committedAtlas().search("Paris, US", 100)) EXPECT_EQ(place.countryCode, "US");
    for (const Place& place : committedAtlas().search("Springfield, IL, US", 100)) EXPECT_EQ(place.regionCode, "IL");
}

TEST(AtlasTest, TextsWithoutAMatch) {
    for (const char* text : {"Xqzvwk", "", " , US", "Paris, Atlantis", "Paris, a, b, c", "Goshen, NY, FR"})
        EXPECT_TRUE(committedAtlas().search(text, 10).empty()) << text;
}

TEST(AtlasTest, LimitIsKept) { EXPECT_EQ(committedAtlas().search("San", 7).size(), 7u); }

TEST(AtlasFileTest, MissingAndDamagedFilesAreRefused) {
    const testing::TempDir dir;
    const std::filesystem::path folder = dir.path();
    std::string problem;
    EXPECT_FALSE(Atlas::open((folder / "absent.gz").string(), problem));
    EXPECT_NE(problem.find("missing"), std::string::npos);

    std::ifstream in(dataFilePath("places.gz"), std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::size_t kept : {std::size_t(0), std::size_t(10), std::size_t(5000), whole.size() - 1}) {
        const std::filesystem::path cut = folder / "cut.gz";
        std::ofstream(cut, std::ios::binary).write(whole.data(), std::streamsize(kept));
        problem.clear();
        EXPECT_FALSE(Atlas::open(cut.string(), problem)) << kept;
        EXPECT_FALSE(problem.empty());
    }
}

}  // namespace
}  // namespace vimora
