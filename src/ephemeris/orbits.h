// Planet orbits: the two tables of mean orbital elements, Kepler's equation,
// the step from the orbit plane to heliocentric ecliptic coordinates and the
// reduction to geocentric ecliptic longitude and latitude.
//
// Units: angles in degrees, distances in kilometres (semi-major axes are held
// in astronomical units in the tables and scaled by kmPerAu as they are read),
// time in Julian centuries of 36525 days.
//
// How the ephemeris driver uses this:
//   Each pass over an element table starts with a fresh ElementPass and
//   evaluates the Earth (body 1) first, because every later body of the pass
//   is reduced to geocentric coordinates with the Earth's heliocentric
//   position of that same pass, kept in the ElementPass.
//
//     ElementPass inner{state.kmPerAu};               // linear set, T2000
//     for (int body = 1; body <= 4; ++body) {
//         PlanetPosition p = readLinearElements(inner, body, t2000);
//         // body 1 only fills inner.earth; p is zero for it
//     }
//
//     ElementPass outer{state.kmPerAu};               // cubic set, T1900
//     for (int body : {1, 5, 6, 7, 8, 9}) {
//         PlanetPosition p = readCubicElements(outer, body, t1900);
//         // longitude = normalizeDegrees(p.longitude) + p.longitudeCorrection,
//         // reduced again (Uranus and Neptune carry a correction, others 0)
//     }
//
//   Bodies are BodyIndex numbers: 1 Earth (the Sun's slot), 2 Mercury,
//   3 Venus, 4 Mars (linear set, time T2000 from JD 2451545.0); 5 Jupiter,
//   6 Saturn, 7 Uranus, 8 Neptune and 9 Pluto (cubic set, time T1900 from
//   JD 2415020.0; Pluto comes from its own series, not from elements).
#pragma once

#include <optional>

#include "ephemeris/jupiter_saturn_factors.h"

namespace vimora {

// Mean orbital elements of one body at one time.
struct OrbitalElements {
    double semiMajorAxis = 0;          // a, kilometres
    double eccentricity = 0;           // e
    double inclination = 0;            // i, degrees
    double ascendingNode = 0;          // Omega, degrees
    double longitudeOfPerihelion = 0;  // varpi, degrees
    double argumentOfPerihelion = 0;   // omega = varpi - Omega, degrees
    double meanLongitude = 0;          // L, degrees (cubic set only)
    double meanAnomaly = 0;            // M, degrees
};

// Heliocentric ecliptic position: longitude (degrees, not reduced to
// 0..360), latitude (degrees) and radius (kilometres; astronomical units
// where a routine says so).
struct HeliocentricPosition {
    double longitude = 0;
    double latitude = 0;
    double radius = 0;
};

// Geocentric ecliptic position of a body, degrees. longitudeCorrection is the
// small correction Uranus and Neptune add to the geocentric longitude (0 for
// every other body); it is not included in longitude.
struct PlanetPosition {
    double longitude = 0;            // 0 <= longitude < 360
    double latitude = 0;             // north positive
    double longitudeCorrection = 0;  // degrees
};

// The Earth's heliocentric position as the rectangular terms the geocentric
// reduction subtracts: cos B R cos L, cos B R sin L and sin B R (kilometres).
struct EarthVector {
    double x = 0;
    double y = 0;
    double z = 0;
};

EarthVector earthVector(const HeliocentricPosition& earth);

// One pass over an element table: the Earth's heliocentric position, set when
// body 1 of the pass is evaluated and used by every later body of the pass,
// with its rectangular terms; and the Jupiter and Saturn factors, taken when
// the first of the two is evaluated and read again by the other at the same
// time.
struct ElementPass {
    double kmPerAu = 0;
    HeliocentricPosition earth{};
    EarthVector earthTerms{};
    std::optional<JupiterSaturnFactorSet> jupiterSaturn{};
};

// Heliocentric position (l, b degrees, r kilometres) of a body from its
// elements. Kepler's equation M = E - e (180 / pi) sin E by Newton's method
// from E = M, until a step is below 1e-7 degree (single precision); then
// r = a (1 - e cos E), true anomaly nu = 2 atan(tan(E / 2) sqrt((1 + e) /
// (1 - e))) reduced to 0..360, argument of latitude u = omega + nu (not
// reduced) and orbitToEcliptic(u, i, Omega). pi is piValue.
HeliocentricPosition solveKepler(const OrbitalElements& elements);

// Heliocentric ecliptic (l, b) of the point at argument of latitude u on an
// orbit of inclination i and ascending node Omega, degrees; l not reduced.
struct EclipticDirection {
    double longitude;
    double latitude;
};
EclipticDirection orbitToEcliptic(double u, double inclination, double ascendingNode);

// Geocentric ecliptic longitude (0..360) and latitude of a body from its
// heliocentric position and the Earth's, both with radii in the same unit.
PlanetPosition heliocentricToGeocentric(const HeliocentricPosition& planet,
                                        const HeliocentricPosition& earth);
PlanetPosition heliocentricToGeocentric(const HeliocentricPosition& planet, const EarthVector& earth);

// Mean elements of a body (1 to 4) from the linear table at time t2000, with
// no angle reduced. A body the table does not hold gives zero elements.
OrbitalElements linearElements(int body, double t2000, double kmPerAu);

// Mean elements of a body (1, 5 to 8) from the cubic table at time t1900,
// with the Earth's mean anomaly turned by 180 degrees, before any
// perturbation. A body the table does not hold gives zero elements.
OrbitalElements cubicElements(int body, double t1900, double kmPerAu);

// Body 1 to 4 of the linear set at time t2000. Body 1 (the Earth) stores its
// heliocentric position in the pass and returns zeros; any other body is
// returned geocentric, reduced with the pass's Earth.
PlanetPosition readLinearElements(ElementPass& pass, int body, double t2000);

// Body 1, 5 to 9 of the cubic set at time t1900. Body 1 stores the Earth in
// the pass and returns zeros; 5 to 8 are perturbed (Uranus and Neptune
// also return their longitude correction); 9 is Pluto from its series.
PlanetPosition readCubicElements(ElementPass& pass, int body, double t1900);

}  // namespace vimora
