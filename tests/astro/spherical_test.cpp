#include "astro/spherical.h"

#include <gtest/gtest.h>

#include "astro/angles.h"

namespace vimora {
namespace {

TEST(ToSpherical, DirectionsOnTheAxesAndBetween) {
    struct Case {
        double x, y, z, longitude, latitude;
    };
    const Case cases[] = {
        {1, 0, 0, 0, 0},      {0, -1, 0, 270, 0},  {-1, 0, 0, 180, 0},
        {-1, -1, 0, 225, 0},  {-1, 1, 0, 135, 0},  {1, 0, 1, 0, 45},
        {0, 0, 2, 0, 90},     {0, 0, -2, 0, -90},  {0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const SphericalPoint p = toSpherical(c.x, c.y, c.z);
        EXPECT_NEAR(p.longitude, c.longitude, 1e-8) << c.x << "," << c.y << "," << c.z;
        EXPECT_NEAR(p.latitude, c.latitude, 1e-8) << c.x << "," << c.y << "," << c.z;
    }
}

TEST(ToSpherical, LongitudeStaysBelowAFullTurn) {
    const SphericalPoint p = toSpherical(1, -1e-30, 0);
    EXPECT_GE(p.longitude, 0);
    EXPECT_LT(p.longitude, 360);
}

TEST(EclipticToDeclination, EclipticPointsFollowTheObliquity) {
    const double eps = degToRad(23.44);
    EXPECT_NEAR(eclipticToDeclination(90, 0, -eps), 23.44, 1e-8);
    EXPECT_NEAR(eclipticToDeclination(270, 0, -eps), -23.44, 1e-8);
    EXPECT_EQ(eclipticToDeclination(0, 0, -eps), 0);
    EXPECT_NEAR(eclipticToDeclination(180, 0, -eps), 0, 1e-8);
    // The ecliptic pole lies at 90 - obliquity.
    EXPECT_NEAR(eclipticToDeclination(0, 90, -eps), 90 - 23.44, 1e-8);
}

}  // namespace
}  // namespace vimora
