#include "astro/spherical.h"

#include <cmath>

#include "astro/angles.h"

namespace vimora {

SphericalPoint toSpherical(double x, double y, double z) {
    const double rho = std::sqrt(x * x + y * y);
    if (rho == 0) return {0, z > 0 ? 90.0 : (z < 0 ? -90.0 : 0.0)};
    const double halfAngle = 2 * radToDeg(std::atan(y / (std::fabs(x) + rho)));
    const double latitude = radToDeg(std::atan(z / rho));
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

double eclipticToDeclination(double longitude, double latitude, double negObliquity) {
    const double eps = -negObliquity;
    const double cosEps = std::cos(eps);
    const double sinEps = std::sin(eps);
    const double cosLat = cosDeg(latitude);
    const double sinLat = sinDeg(latitude);
    const double sinLon = sinDeg(longitude);
    const double x = cosLat * cosDeg(longitude);
    const double y = cosEps * cosLat * sinLon - sinEps * sinLat;
    const double z = sinEps * cosLat * sinLon + cosEps * sinLat;
    return toSpherical(x, y, z).latitude;
}

}  // namespace vimora
