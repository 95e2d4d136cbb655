#include "precise/ephemeris_files.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "precise/precise_fixture.h"
#include "support/temp_dir.h"

namespace vimora {
namespace {

TEST(DataFileYears, PairsOfPlanetAndMoonFilesJoinedWhereTheyMeet) {
    testing::TempDir one;
    testing::TempDir other;
    // 1800 and 2400 meet; 0600 stands alone; a planet file without its Moon
    // file, files of years BC and other files count for nothing.
    for (const char* name : {"sepl_18.se1", "semo_18.se1", "sepl_06.se1", "semo_06.se1", "sepl_30.se1",
                             "seplm06.se1", "semom06.se1", "seas_18.se1", "sepl_18.se1.txt"})
        one.write(name, "");
    for (const char* name : {"sepl_24.se1", "semo_24.se1", "semo_36.se1"}) other.write(name, "");

    EXPECT_EQ(dataFileYears(one.path().string()), (std::vector<YearSpan>{{600, 1199}, {1800, 2399}}));
    EXPECT_EQ(dataFileYears(one.path().string() + ":" + other.path().string()),
              (std::vector<YearSpan>{{600, 1199}, {1800, 2999}}));
    EXPECT_TRUE(dataFileYears(one.file("missing")).empty());
    EXPECT_TRUE(dataFileYears("").empty());
}

TEST(DataFileYears, TheNoteNamesTheJplEphemerisOfTheInstalledFiles) {
    if (!testing::dataFilesInstalled()) GTEST_SKIP() << "no JPL data files in " << defaultEphemerisFolder();
    if (std::getenv("SE_EPHE_PATH") != nullptr) GTEST_SKIP() << "SE_EPHE_PATH chooses other files";
    EXPECT_EQ(ephemerisDataFilesNote(), "JPL DE431 data files for 1800 to 2399 in " + defaultEphemerisFolder());
}

}  // namespace
}  // namespace vimora
