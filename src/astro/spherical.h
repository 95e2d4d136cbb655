// Rectangular to spherical coordinates, and the declination of an ecliptic
// point. Angles in degrees unless a name says radians; pi is piValue.
#pragma once

namespace vimora {

struct SphericalPoint {
    double longitude;  // degrees in [0, 360)
    double latitude;   // degrees in [-90, 90]
};

// Longitude and latitude of the direction (x, y, z). The longitude comes from
// the half-angle form 2 * atan(y / (|x| + rho)), rho = sqrt(x*x + y*y); on the
// z axis (x = y = 0) it is 0 and the latitude is +90, 0 or -90 by the sign of z.
SphericalPoint toSpherical(double x, double y, double z);

// Cosine and sine of the obliquity eps, from minus its value in radians (the
// chart's negObliquity): taken once for all the declinations of a chart.
struct ObliquityTerms {
    double cosine;
    double sine;
};
ObliquityTerms obliquityTerms(double negObliquity);

// Declination in degrees (north positive) of the point at ecliptic longitude
// and latitude (degrees), for the obliquity given as minus its value in
// radians (the chart's negObliquity), or by its cosine and sine.
double eclipticToDeclination(double longitude, double latitude, double negObliquity);
double eclipticToDeclination(double longitude, double latitude, const ObliquityTerms& obliquity);

}  // namespace vimora
