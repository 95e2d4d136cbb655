#include "ephemeris/orbits.h"

#include <algorithm>
#include <cmath>

#include "astro/angles.h"
#include "astro/sin_cos_deg.h"
#include "astro/spherical.h"
#include "ephemeris/orbit_tables.h"
#include "ephemeris/perturbations.h"
#include "ephemeris/pluto.h"

namespace vimora {

namespace {

// Kepler's equation stops when a Newton step moves E by less than this
// (degrees; the single-precision value of 1e-7). The step limit only guards
// against a value that cannot converge (a NaN); the tables' orbits converge
// in a few steps.
constexpr double keplerTolerance = double(1e-7f);
constexpr int keplerStepLimit = 100;

double linear(const LinearTerm& term, double t) { return term.c0 + term.c1 * t; }

// Evaluated as c1 T + c0 + c2 T T + c3 T T T, left to right.
double cubic(const CubicTerm& term, double t) {
    return term.c1 * t + term.c0 + term.c2 * t * t + term.c3 * t * t * t;
}

const LinearElementRow* linearRow(int body) {
    const auto row = std::find_if(linearElementTable.begin(), linearElementTable.end(),
                                  [body](const LinearElementRow& r) { return r.body == body; });
    return row == linearElementTable.end() ? nullptr : &*row;
}

const CubicElementRow* cubicRow(int body) {
    const auto row = std::find_if(cubicElementTable.begin(), cubicElementTable.end(),
                                  [body](const CubicElementRow& r) { return r.body == body; });
    return row == cubicElementTable.end() ? nullptr : &*row;
}

// Solves M = E - e (180 / pi) sin E for the eccentric anomaly E, degrees,
// by Newton's method from E = M.
double eccentricAnomaly(double meanAnomaly, double eccentricity) {
    const double m = meanAnomaly;
    const double e = eccentricity;
    double anomaly = m;
    for (int step = 0; step < keplerStepLimit; ++step) {
        const SinCos sc = sinCosDeg(anomaly);
        const double next = anomaly - (m - anomaly + e * (180 / piValue) * sc.sin) / (e * sc.cos - 1);
        const bool converged = std::fabs(next - anomaly) < keplerTolerance;
        anomaly = next;
        if (converged) break;
    }
    return anomaly;
}

void setEarth(ElementPass& pass, const HeliocentricPosition& earth) {
    pass.earth = earth;
    pass.earthTerms = earthVector(earth);
}

// The pass's Jupiter and Saturn factors at t1900, taken anew only when the
// pass holds none at that time.
const JupiterSaturnFactorSet& jupiterSaturnFactors(ElementPass& pass, double t1900) {
    if (!pass.jupiterSaturn || pass.jupiterSaturn->t != t1900) pass.jupiterSaturn = jupiterSaturnFactorSet(t1900);
    return *pass.jupiterSaturn;
}

}  // namespace

HeliocentricPosition solveKepler(const OrbitalElements& elements) {
    const double e = elements.eccentricity;
    const double anomaly = eccentricAnomaly(elements.meanAnomaly, e);
    const double radius = elements.semiMajorAxis * (1 - e * cosDeg(anomaly));
    const double trueAnomaly = normalizeDegrees(
        2 * radToDeg(std::atan(std::tan(piValue * anomaly / 360) * std::sqrt((1 + e) / (1 - e)))));
    const double argumentOfLatitude = elements.argumentOfPerihelion + trueAnomaly;
    const EclipticDirection direction =
        orbitToEcliptic(argumentOfLatitude, elements.inclination, elements.ascendingNode);
    return {direction.longitude, direction.latitude, radius};
}

EclipticDirection orbitToEcliptic(double u, double inclination, double ascendingNode) {
    const SinCos su = sinCosDeg(u);
    const SinCos si = sinCosDeg(inclination);
    const double x = su.cos;
    const double y = su.sin * si.cos;
    const double z = su.sin * si.sin;
    const SphericalPoint p = toSpherical(x, y, z);
    return {p.longitude + ascendingNode, p.latitude};
}

EarthVector earthVector(const HeliocentricPosition& earth) {
    const SinCos sb = sinCosDeg(earth.latitude);
    const SinCos sl = sinCosDeg(earth.longitude);
    return {sb.cos * earth.radius * sl.cos, sb.cos * earth.radius * sl.sin, sb.sin * earth.radius};
}

// X = cos b r cos l - cos B R cos L, Y = cos b r sin l - cos B R sin L,
// Z = sin b r - sin B R, then to spherical; the distance is not kept.
PlanetPosition heliocentricToGeocentric(const HeliocentricPosition& planet, const EarthVector& earth) {
    const SinCos sb = sinCosDeg(planet.latitude);
    const SinCos sl = sinCosDeg(planet.longitude);
    const double r = planet.radius;
    const double x = sb.cos * r * sl.cos - earth.x;
    const double y = sb.cos * r * sl.sin - earth.y;
    const double z = sb.sin * r - earth.z;
    const SphericalPoint p = toSpherical(x, y, z);
    return {p.longitude, p.latitude, 0};
}

PlanetPosition heliocentricToGeocentric(const HeliocentricPosition& planet,
                                        const HeliocentricPosition& earth) {
    return heliocentricToGeocentric(planet, earthVector(earth));
}

OrbitalElements linearElements(int body, double t2000, double kmPerAu) {
    const LinearElementRow* row = linearRow(body);
    if (row == nullptr) return {};
    OrbitalElements el;
    el.semiMajorAxis = row->semiMajorAxisAu * kmPerAu;
    el.eccentricity = linear(row->eccentricity, t2000);
    el.inclination = linear(row->inclination, t2000);
    el.ascendingNode = linear(row->ascendingNode, t2000);
    el.longitudeOfPerihelion = linear(row->longitudeOfPerihelion, t2000);
    el.meanAnomaly = linear(row->meanAnomaly, t2000);
    el.argumentOfPerihelion = el.longitudeOfPerihelion - el.ascendingNode;
    return el;
}

OrbitalElements cubicElements(int body, double t1900, double kmPerAu) {
    const CubicElementRow* row = cubicRow(body);
    if (row == nullptr) return {};
    OrbitalElements el;
    el.meanLongitude = cubic(row->meanLongitude, t1900);
    el.semiMajorAxis = row->semiMajorAxisAu * kmPerAu;
    el.eccentricity = cubic(row->eccentricity, t1900);
    el.inclination = cubic(row->inclination, t1900);
    el.argumentOfPerihelion = cubic(row->argumentOfPerihelion, t1900);
    el.ascendingNode = cubic(row->ascendingNode, t1900);
    el.longitudeOfPerihelion = normalizeDegrees(el.argumentOfPerihelion + el.ascendingNode);
    el.meanAnomaly = normalizeDegrees(el.meanLongitude - el.longitudeOfPerihelion);
    // The Earth's L is the Sun's mean longitude: turn it to the Earth's.
    if (body == 1) el.meanAnomaly = el.meanAnomaly + 180;
    return el;
}

PlanetPosition readLinearElements(ElementPass& pass, int body, double t2000) {
    const HeliocentricPosition position = solveKepler(linearElements(body, t2000, pass.kmPerAu));
    if (body == 1) {
        setEarth(pass, position);
        return {};
    }
    return heliocentricToGeocentric(position, pass.earthTerms);
}

PlanetPosition readCubicElements(ElementPass& pass, int body, double t1900) {
    if (body == 9) {
        HeliocentricPosition pluto = plutoSeries(t1900);
        pluto.radius = pluto.radius * pass.kmPerAu;
        return heliocentricToGeocentric(pluto, pass.earthTerms);
    }
    OrbitalElements el = cubicElements(body, t1900, pass.kmPerAu);
    double longitudeCorrection = 0;
    switch (body) {
        case 5: perturbJupiter(el, jupiterSaturnFactors(pass, t1900), pass.kmPerAu); break;
        case 6: perturbSaturn(el, jupiterSaturnFactors(pass, t1900), pass.kmPerAu); break;
        case 7: longitudeCorrection = perturbUranus(el, t1900, pass.kmPerAu); break;
        case 8: longitudeCorrection = perturbNeptune(el, t1900, pass.kmPerAu); break;
        default: break;
    }
    const HeliocentricPosition position = solveKepler(el);
    if (body == 1) {
        setEarth(pass, position);
        return {};
    }
    PlanetPosition geocentric = heliocentricToGeocentric(position, pass.earthTerms);
    geocentric.longitudeCorrection = longitudeCorrection;
    return geocentric;
}

}  // namespace vimora
