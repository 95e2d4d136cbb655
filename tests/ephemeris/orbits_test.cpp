#include "ephemeris/orbits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "astro/angles.h"
#include "ephemeris/orbit_tables.h"

namespace vimora {
namespace {

constexpr double kmPerAu = 149597870;

// Signed difference a - b of two longitudes, in (-180, 180].
double angleDifference(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

TEST(ElementTables, LinearTableMatchesItsColumns) {
    ASSERT_EQ(linearElementTable.size(), 4u);
    double sums[11] = {};
    for (std::size_t k = 0; k < linearElementTable.size(); ++k) {
        const LinearElementRow& r = linearElementTable[k];
        EXPECT_EQ(r.body, static_cast<int>(k) + 1);
        const double values[11] = {r.semiMajorAxisAu,          r.eccentricity.c0,
                                   r.eccentricity.c1,          r.inclination.c0,
                                   r.inclination.c1,           r.ascendingNode.c0,
                                   r.ascendingNode.c1,         r.longitudeOfPerihelion.c0,
                                   r.longitudeOfPerihelion.c1, r.meanAnomaly.c0,
                                   r.meanAnomaly.c1};
        for (int j = 0; j < 11; ++j) sums[j] += values[j];
    }
    const double expected[11] = {3.634123031, 0.322521, 2.2000000000000006e-05, 12.249,
                                 0.0021999999999999997, 174.568, 2.856, 648.0260000000001,
                                 6.5235, 602.1152999999999, 263129.2275};
    for (int j = 0; j < 11; ++j) EXPECT_DOUBLE_EQ(sums[j], expected[j]) << "column " << j;

    const LinearElementRow& mars = linearElementTable[3];
    EXPECT_EQ(mars.semiMajorAxisAu, 1.523692);
    EXPECT_EQ(mars.meanAnomaly.c0, 19.3879);
    EXPECT_EQ(mars.meanAnomaly.c1, 19139.8585);
}

TEST(ElementTables, CubicTableMatchesItsColumns) {
    ASSERT_EQ(cubicElementTable.size(), 5u);
    const int bodies[5] = {1, 5, 6, 7, 8};
    double axisSum = 0;
    CubicTerm sums[5] = {};
    auto add = [](CubicTerm& s, const CubicTerm& c) {
        s.c0 += c.c0;
        s.c1 += c.c1;
        s.c2 += c.c2;
        s.c3 += c.c3;
    };
    for (std::size_t k = 0; k < cubicElementTable.size(); ++k) {
        const CubicElementRow& r = cubicElementTable[k];
        EXPECT_EQ(r.body, bodies[k]);
        axisSum += r.semiMajorAxisAu;
        add(sums[0], r.meanLongitude);
        add(sums[1], r.eccentricity);
        add(sums[2], r.inclination);
        add(sums[3], r.argumentOfPerihelion);
        add(sums[4], r.ascendingNode);
    }
    EXPECT_DOUBLE_EQ(axisSum, 65.08501820000001);
    const CubicTerm expected[5] = {
        {1112.9657760000002, 40910.33025499999, 0.0015982000000000001, -8.65e-06},  // L
        {0.17631955000000002, -0.00024337, -1.2465999999999996e-06, -9.6e-10},      // e
        {6.3529610000000005, -0.0185333, 1.8809999999999998e-05, 4e-08},            // i
        {1086.9237640000001, 4.7152268, 0.00120154, 2.1802999999999998e-05},       // omega
        {416.392328, 3.4813279, 0.0017616100000000003, -1.8538e-05},                // Omega
    };
    for (int j = 0; j < 5; ++j) {
        EXPECT_DOUBLE_EQ(sums[j].c0, expected[j].c0) << "element " << j;
        EXPECT_DOUBLE_EQ(sums[j].c1, expected[j].c1) << "element " << j;
        EXPECT_DOUBLE_EQ(sums[j].c2, expected[j].c2) << "element " << j;
        EXPECT_DOUBLE_EQ(sums[j].c3, expected[j].c3) << "element " << j;
    }

    const CubicElementRow& neptune = cubicElementTable[4];
    EXPECT_EQ(neptune.ascendingNode.c0, 130.681389);
    EXPECT_EQ(neptune.ascendingNode.c3, -0.000004718);
    EXPECT_EQ(neptune.semiMajorAxisAu, 30.10957);
}

// On a circular orbit in the ecliptic (i = Omega = omega = 0) Kepler's
// equation gives E = M, so r = a and the longitude is M reduced to one turn.
TEST(SolveKepler, CircularOrbitFollowsTheMeanAnomaly) {
    for (double m : {0.0, 45.0, 179.0, 270.0, 370.0, -30.0}) {
        OrbitalElements el;
        el.semiMajorAxis = 1000;
        el.meanAnomaly = m;
        const HeliocentricPosition p = solveKepler(el);
        EXPECT_DOUBLE_EQ(p.radius, 1000) << m;
        EXPECT_NEAR(p.longitude, normalizeDegrees(m), 1e-7) << m;
        EXPECT_EQ(p.latitude, 0) << m;
    }
}

// An eccentric orbit must satisfy the ellipse r = a (1 - e^2) / (1 + e cos nu),
// with the true anomaly nu reduced to 0..360 even for a mean anomaly beyond
// one turn; nu runs ahead of M after perihelion and returns to it at 180.
TEST(SolveKepler, EccentricOrbitLiesOnTheEllipse) {
    struct Case {
        double e;
        double m;
    };
    for (const Case c : {Case{0.2056, 30}, Case{0.2056, 200}, Case{0.0934, 359.5}, Case{0.0167, 540},
                         Case{0.05, 180}}) {
        OrbitalElements el;
        el.semiMajorAxis = 1e8;
        el.eccentricity = c.e;
        el.meanAnomaly = c.m;
        const HeliocentricPosition p = solveKepler(el);
        const double nu = p.longitude;
        EXPECT_GE(nu, 0);
        EXPECT_LT(nu, 360);
        EXPECT_NEAR(p.radius, 1e8 * (1 - c.e * c.e) / (1 + c.e * cosDeg(nu)), 1e-2) << c.e << " " << c.m;
        const double m = normalizeDegrees(c.m);
        if (m > 0 && m < 180) {
            EXPECT_GT(nu, m);
        }
        if (m > 180) {
            EXPECT_LT(nu, m);
        }
    }
}

// A mean anomaly that cannot converge (NaN) must come back, not loop.
TEST(SolveKepler, NonConvergingInputReturns) {
    OrbitalElements el;
    el.semiMajorAxis = 1e8;
    el.eccentricity = 0.1;
    el.meanAnomaly = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(solveKepler(el).radius));
}

TEST(OrbitToEcliptic, NodeIsAddedWithoutReduction) {
    const EclipticDirection flat = orbitToEcliptic(20, 0, 350);
    EXPECT_NEAR(flat.longitude, 370, 1e-7);
    EXPECT_NEAR(flat.latitude, 0, 1e-12);

    const EclipticDirection polar = orbitToEcliptic(90, 90, 10);
    EXPECT_NEAR(polar.latitude, 90, 1e-6);

    const EclipticDirection tilted = orbitToEcliptic(90, 30, 0);
    EXPECT_NEAR(tilted.longitude, 90, 1e-9);
    EXPECT_NEAR(tilted.latitude, 30, 1e-9);
}

TEST(HeliocentricToGeocentric, ReducesTheLongitudeOnly) {
    // With the Earth at the Sun the geocentric direction is the heliocentric
    // one, its longitude reduced to one turn.
    const PlanetPosition same = heliocentricToGeocentric(HeliocentricPosition{370, 10, 5}, HeliocentricPosition{});
    EXPECT_NEAR(same.longitude, 10, 1e-7);
    EXPECT_NEAR(same.latitude, 10, 1e-9);

    // Planet at 2 units on longitude 90, Earth at 1 unit on longitude 0.
    const PlanetPosition seen = heliocentricToGeocentric(HeliocentricPosition{90, 0, 2}, HeliocentricPosition{0, 0, 1});
    EXPECT_NEAR(seen.longitude, 180 - radToDeg(std::atan(2.0)), 1e-7);
    EXPECT_NEAR(seen.latitude, 0, 1e-12);
    EXPECT_EQ(seen.longitudeCorrection, 0);
}

TEST(CubicElements, EarthMeanAnomalyIsTurnedAndMayPassOneTurn) {
    // 18 days after 1900.0 the Sun's mean anomaly is past 180 degrees, so the
    // Earth's, 180 degrees on, is past 360 and is not reduced again.
    const double t = 0.0005;
    const OrbitalElements earth = cubicElements(1, t, kmPerAu);
    const double sunAnomaly = normalizeDegrees(earth.meanLongitude - earth.longitudeOfPerihelion);
    EXPECT_EQ(earth.meanAnomaly, sunAnomaly + 180);
    EXPECT_GT(earth.meanAnomaly, 360);

    ElementPass pass{kmPerAu};
    EXPECT_EQ(readCubicElements(pass, 1, t).longitude, 0);
    const double trueAnomaly = pass.earth.longitude - earth.argumentOfPerihelion;
    EXPECT_GE(trueAnomaly, 0);
    EXPECT_LT(trueAnomaly, 360);
}

// Both element sets place the Earth opposite the Sun: at JD 2451545.0 the
// Sun's apparent longitude is 280.369 degrees and its distance 0.9833 AU.
TEST(ElementPass, EarthOfEachSetIsOppositeTheSun) {
    ElementPass linear{kmPerAu};
    readLinearElements(linear, 1, 0.0);
    ElementPass cubic{kmPerAu};
    readCubicElements(cubic, 1, (2451545.0 - 2415020) / 36525);
    for (const ElementPass& pass : {linear, cubic}) {
        EXPECT_NEAR(angleDifference(pass.earth.longitude + 180, 280.369), 0, 0.02);
        EXPECT_NEAR(pass.earth.radius / kmPerAu, 0.9833, 0.0002);
        EXPECT_NEAR(pass.earth.latitude, 0, 1e-9);
    }
}

// Saturn reads the Jupiter and Saturn factors Jupiter left in the pass; a
// pass that moves on to another time must take them anew. Either way Saturn
// comes out bit for bit as from a fresh pass.
TEST(ElementPass, SaturnGetsTheFactorsOfItsOwnTime) {
    const double earlier = 0.3;
    const double later = 0.9;
    ElementPass fresh{kmPerAu};
    readCubicElements(fresh, 1, later);
    const PlanetPosition expected = readCubicElements(fresh, 6, later);

    ElementPass sameTime{kmPerAu};
    readCubicElements(sameTime, 1, later);
    readCubicElements(sameTime, 5, later);
    const PlanetPosition shared = readCubicElements(sameTime, 6, later);

    ElementPass movedOn{kmPerAu};
    readCubicElements(movedOn, 5, earlier);
    readCubicElements(movedOn, 1, later);
    const PlanetPosition retaken = readCubicElements(movedOn, 6, later);

    for (const PlanetPosition& p : {shared, retaken}) {
        EXPECT_EQ(p.longitude, expected.longitude);
        EXPECT_EQ(p.latitude, expected.latitude);
    }
}

// Geocentric longitudes against an independent ephemeris (apparent, equinox
// of date). The element theory is good to a few hundredths of a degree for
// Mercury to Neptune and about a tenth for Pluto.
TEST(PlanetLongitudes, AgreeWithAReferenceEphemeris) {
    struct Reference {
        double julianDate;
        double longitude[8];  // Mercury .. Pluto
    };
    const Reference references[] = {
        {2448137.3, {170.2458, 144.3879, 61.1380, 123.1949, 289.0414, 275.6606, 281.9159, 225.3907}},
        {2433282.5, {299.4473, 316.9794, 182.2112, 306.5054, 169.4375, 92.6826, 197.2661, 137.7986}},
        {2459015.5, {104.3740, 67.4127, 351.8383, 295.7390, 301.0189, 39.2260, 350.9423, 294.4383}},
        {2419464.5, {342.4099, 310.2080, 72.9710, 254.0686, 45.2985, 301.7371, 111.2278, 86.9599}},
    };
    for (const Reference& ref : references) {
        const double t2000 = (ref.julianDate - 2451545) / 36525;
        const double t1900 = (ref.julianDate - 2415020) / 36525;
        double longitude[10] = {};
        ElementPass inner{kmPerAu};
        for (int body = 1; body <= 4; ++body) {
            longitude[body] = readLinearElements(inner, body, t2000).longitude;
        }
        ElementPass outer{kmPerAu};
        for (int body : {1, 5, 6, 7, 8, 9}) {
            const PlanetPosition p = readCubicElements(outer, body, t1900);
            longitude[body] = normalizeDegrees(p.longitude) + p.longitudeCorrection;
        }
        // Pluto's series is referred to a fixed equinox; the chart adds the
        // precession since then as a term linear in the day number.
        const double dayNumber = std::floor(ref.julianDate + 0.5);
        longitude[9] += (dayNumber * double(1.33f) - 3236266.4944251776) / 36525;
        for (int body = 2; body <= 9; ++body) {
            const double tolerance = body == 9 ? 0.2 : 0.05;
            EXPECT_NEAR(angleDifference(longitude[body], ref.longitude[body - 2]), 0, tolerance)
                << "body " << body << " at JD " << ref.julianDate;
        }
    }
}

}  // namespace
}  // namespace vimora
