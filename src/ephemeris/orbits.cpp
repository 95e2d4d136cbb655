#include "ephemeris/orbits.h"

namespace vimora {

HeliocentricPosition solveOrbit(const OrbitalElements&) { return {}; }

EclipticDirection orbitToEcliptic(double, double, double) { return {0, 0}; }

PlanetPosition heliocentricToGeocentric(const HeliocentricPosition&, const HeliocentricPosition&) {
    return {};
}

OrbitalElements linearElements(int, double, double) { return {}; }

OrbitalElements cubicElements(int, double, double) { return {}; }

PlanetPosition readLinearElements(ElementPass&, int, double) { return {}; }

PlanetPosition readCubicElements(ElementPass&, int, double) { return {}; }

}  // namespace vimora
