// Pluto's heliocentric position from a trigonometric series in the mean
// longitudes of Jupiter, Saturn and Pluto.
//
// Time t is T1900, Julian centuries from JD 2415020.0. Result: longitude
// (degrees, not reduced to 0..360), latitude (degrees) and radius in
// astronomical units. readCubicElements scales the radius to kilometres and
// reduces the position to geocentric with the Earth of the cubic set.
#pragma once

#include "ephemeris/orbits.h"

namespace vimora {

HeliocentricPosition plutoSeries(double t);

}  // namespace vimora
