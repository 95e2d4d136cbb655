// The Sun's and the Moon's own series (not the orbital elements).
//
// Time T is T1900: Julian centuries of 36525 days from JD 2415020.0. Angles
// are degrees, ecliptic of date; sines and cosines are sinDeg and cosDeg.
#pragma once

namespace vimora {

// The Sun's apparent geocentric ecliptic longitude in degrees (aberration and
// nutation included), not reduced to 0..360. Its latitude is taken as 0.
double sunLongitude(double t);

struct MoonPosition {
    double longitude;  // lambda, degrees, geocentric with nutation, not reduced
    double latitude;   // beta, degrees, north positive
    double meanNode;   // longitude of the mean ascending node, degrees in 0..360
};

// The Moon's geocentric ecliptic position at T, from the series in the four
// mean arguments D, l, l' and F of the lunar theory.
MoonPosition moonPosition(double t);

// The Moon's longitude alone, as moonPosition gives it, without the latitude
// series.
double moonLongitude(double t);

}  // namespace vimora
