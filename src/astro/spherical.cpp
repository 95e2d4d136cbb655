#include "astro/spherical.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/sin_cos_deg.h"

namespace vimora {

namespace {

// The latitude of the direction (x, y, z), given rho = sqrt(x*x + y*y).
double latitudeOf(double rho, double z) {
    if (rho == 0) return z > 0 ? 90.0 : (z < 0 ? -90.0 : 0.0);
    return radToDeg(std::atan(z / rho));
}

}  // namespace

SphericalPoint toSpherical(double x, double y, double z) {
    const double rho = std::sqrt(x * x + y * y);
    if (rho == 0) return {0, latitudeOf(rho, z)};
    const double halfAngle = 2 * radToDeg(std::atan(y / (std::fabs(x) + rho)));
    const double latitude = latitudeOf(rho, z);
    double longitude;
    if (x >= 0 && y >= 0) {
        longitude = halfAngle;
    } else if (x >= 0) {
        longitude = halfAngle + 360;
        // A y a hair below 0 would round up to a full turn.
        if (longitude >= 360) longitude = 0;
    } else {
        longitude = 180 - halfAngle;
    }
    return {longitude, latitude};
}

ObliquityTerms obliquityTerms(double negObliquity) {
    const double eps = -negObliquity;
    return {std::cos(eps), std::sin(eps)};
}

double eclipticToDeclination(double longitude, double latitude, const ObliquityTerms& obliquity) {
    const double cosEps = obliquity.cosine;
    const double sinEps = obliquity.sine;
    const SinCos lat = sinCosDeg(latitude);
    const SinCos lon = sinCosDeg(longitude);
    const double x = lat.cos * lon.cos;
    const double y = cosEps * lat.cos * lon.sin - sinEps * lat.sin;
    const double z = sinEps * lat.cos * lon.sin + cosEps * lat.sin;
    // Only the latitude of toSpherical(x, y, z): its longitude is not needed.
    return latitudeOf(std::sqrt(x * x + y * y), z);
}

double eclipticToDeclination(double longitude, double latitude, double negObliquity) {
    return eclipticToDeclination(longitude, latitude, obliquityTerms(negObliquity));
}

}  // namespace vimora
