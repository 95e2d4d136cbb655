#include "ephemeris/pluto.h"

#include <gtest/gtest.h>

#include "ephemeris/pluto_table.h"

namespace vimora {
namespace {

TEST(PlutoTable, MatchesItsRowsAndColumns) {
    ASSERT_EQ(plutoTerms.size(), 32u);
    int multipliers[3] = {};
    double sums[6] = {};
    for (const PlutoTerm& t : plutoTerms) {
        multipliers[0] += t.jupiter;
        multipliers[1] += t.saturn;
        multipliers[2] += t.pluto;
        const double c[6] = {t.longitudeSin, t.longitudeCos, t.latitudeSin,
                             t.latitudeCos,  t.radiusSin,    t.radiusCos};
        for (int j = 0; j < 6; ++j) sums[j] += c[j];
    }
    EXPECT_EQ(multipliers[0], 23);
    EXPECT_EQ(multipliers[1], 13);
    EXPECT_EQ(multipliers[2], 14);
    const double expected[6] = {-18639284, 15737628, -2703643, -13189969, 5599565, 6807897};
    for (int j = 0; j < 6; ++j) EXPECT_EQ(sums[j], expected[j]) << "column " << j;

    // A row with a longitude sine term only adds nothing to the other sums.
    const PlutoTerm& partial = plutoTerms[25];
    EXPECT_EQ(partial.jupiter, 1);
    EXPECT_EQ(partial.saturn, 1);
    EXPECT_EQ(partial.pluto, -2);
    EXPECT_EQ(partial.longitudeSin, -43);
    EXPECT_EQ(partial.longitudeCos + partial.latitudeSin + partial.latitudeCos, 0);
    EXPECT_EQ(partial.radiusSin + partial.radiusCos, 0);
}

// Heliocentric positions worked out independently from the series as
// printed. At T = 0 the arguments are their single-precision constants
// (J 238.74, S 267.26, P 93.48); the longitude is not reduced to one turn.
TEST(PlutoSeries, GivesTheSeriesPosition) {
    struct Case {
        double t;
        double longitude;
        double latitude;
        double radiusAu;
    };
    const Case cases[] = {
        {0.0, 76.4515213525232, -9.584854203233736, 46.96049962849235},
        {0.9, 224.9407710342576, 15.580584386776465, 29.656406597719577},
        {-0.4, 39.268364063169116, -16.175884409369306, 49.26254703079201},
    };
    for (const Case& c : cases) {
        const HeliocentricPosition p = plutoSeries(c.t);
        EXPECT_NEAR(p.longitude, c.longitude, 1e-11) << c.t;
        EXPECT_NEAR(p.latitude, c.latitude, 1e-11) << c.t;
        EXPECT_NEAR(p.radius, c.radiusAu, 1e-11) << c.t;
    }
}

}  // namespace
}  // namespace vimora
