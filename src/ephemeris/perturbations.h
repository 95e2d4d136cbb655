// Corrections of the outer planets' mean elements for their mutual attraction
// (Jupiter, Saturn, Uranus, Neptune), applied to the cubic element set before
// Kepler's equation is solved.
//
// Time t is T1900, Julian centuries from JD 2415020.0. Angles in degrees; no
// argument is reduced to 0..360 before use. Each correction changes the
// elements in place: mean anomaly, argument of perihelion, eccentricity and
// semi-major axis (kilometres, scaled from astronomical units with kmPerAu).
// Uranus and Neptune also return the correction of their geocentric
// longitude (degrees), which the driver adds before reducing the longitude.
#pragma once

#include "ephemeris/orbits.h"

namespace vimora {

void perturbJupiter(OrbitalElements& elements, double t, double kmPerAu);
void perturbSaturn(OrbitalElements& elements, double t, double kmPerAu);

// The Jupiter and Saturn factors at time t, and the two corrections from
// them; each gives the same elements as the call with t.
JupiterSaturnFactorSet jupiterSaturnFactorSet(double t);
void perturbJupiter(OrbitalElements& elements, const JupiterSaturnFactorSet& factors, double kmPerAu);
void perturbSaturn(OrbitalElements& elements, const JupiterSaturnFactorSet& factors, double kmPerAu);
double perturbUranus(OrbitalElements& elements, double t, double kmPerAu);
double perturbNeptune(OrbitalElements& elements, double t, double kmPerAu);

// The geocentric longitude corrections alone (degrees), as perturbUranus and
// perturbNeptune return them.
double uranusLongitudeCorrection(double t);
double neptuneLongitudeCorrection(double t);

}  // namespace vimora
