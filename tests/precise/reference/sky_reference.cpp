#include "precise/reference/sky_reference.h"

#include <cmath>

#include <erfa.h>
#include <erfam.h>
#include <libnova/libnova.h>

namespace vimora::test {

namespace {

constexpr double lightDaysPerAu = 1 / 173.1446326846693;  // days light takes for one au
constexpr double kmPerAu = 149597870.7;
constexpr double halfStep = 0.005;  // days, for the Earth's velocity
constexpr int lightTimeRounds = 3;

struct Vector {
    double x, y, z;
};

Vector operator-(const Vector& a, const Vector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double length(const Vector& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

Vector fromSpherical(const ln_helio_posn& p) {
    const double l = ln_deg_to_rad(p.L);
    const double b = ln_deg_to_rad(p.B);
    return {p.R * std::cos(b) * std::cos(l), p.R * std::cos(b) * std::sin(l), p.R * std::sin(b)};
}

// Heliocentric position, au, ecliptic and equinox J2000, of a body by
// BodyIndex (1 is the Earth here).
Vector heliocentric(int body, double jd) {
    using Series = void (*)(double, ln_helio_posn*);
    constexpr Series series[] = {nullptr,
                                 ln_get_earth_helio_coords,
                                 ln_get_mercury_helio_coords,
                                 ln_get_venus_helio_coords,
                                 ln_get_mars_helio_coords,
                                 ln_get_jupiter_helio_coords,
                                 ln_get_saturn_helio_coords,
                                 ln_get_uranus_helio_coords,
                                 ln_get_neptune_helio_coords,
                                 ln_get_pluto_helio_coords};
    ln_helio_posn position;
    series[body](jd, &position);
    return fromSpherical(position);
}

// Geocentric Moon, au, ecliptic and equinox J2000.
Vector moonGeocentric(double jd) {
    ln_rect_posn moon;
    ln_get_lunar_geo_posn(jd, &moon, 0);
    return {moon.X / kmPerAu, moon.Y / kmPerAu, moon.Z / kmPerAu};
}

// Geometric direction with light time from the Earth at jd to the body where
// it was when the light seen at jd left it. The Moon's geocentric position of
// that earlier moment is taken from where the Earth was then.
Vector astrometric(int body, double jd, const Vector& earth, const Vector& earthVelocity) {
    const auto at = [&](double t) {
        if (body != 10) return heliocentric(body, t) - earth;
        const double back = jd - t;
        return moonGeocentric(t) - Vector{earthVelocity.x * back, earthVelocity.y * back, earthVelocity.z * back};
    };
    if (body == 1) return Vector{0, 0, 0} - earth;
    Vector direction = at(jd);
    for (int round = 0; round < lightTimeRounds; ++round) direction = at(jd - length(direction) * lightDaysPerAu);
    return direction;
}

// Ecliptic J2000 to equatorial J2000 (the mean obliquity of J2000).
void toEquatorial(const Vector& v, double out[3]) {
    const double eps = eraObl06(ERFA_DJ00, 0);
    out[0] = v.x;
    out[1] = v.y * std::cos(eps) - v.z * std::sin(eps);
    out[2] = v.y * std::sin(eps) + v.z * std::cos(eps);
}

}  // namespace

ApparentPosition referencePosition(int body, double julianDayTt) {
    const Vector earth = heliocentric(1, julianDayTt);
    const Vector earthVelocity = [&] {
        const Vector ahead = heliocentric(1, julianDayTt + halfStep);
        const Vector behind = heliocentric(1, julianDayTt - halfStep);
        const Vector d = ahead - behind;
        return Vector{d.x / (2 * halfStep), d.y / (2 * halfStep), d.z / (2 * halfStep)};
    }();

    double direction[3];
    toEquatorial(astrometric(body, julianDayTt, earth, earthVelocity), direction);
    double unit[3];
    double distance = 0;
    eraPn(direction, &distance, unit);

    double velocity[3];
    toEquatorial(earthVelocity, velocity);
    for (double& component : velocity) component *= lightDaysPerAu;  // in units of c
    const double bm1 = std::sqrt(1 - eraPdp(velocity, velocity));
    double aberrated[3];
    eraAb(unit, velocity, length(earth), bm1, aberrated);

    double precessionNutation[3][3];
    eraPnm06a(julianDayTt, 0, precessionNutation);
    double trueEquatorial[3];
    eraRxp(precessionNutation, aberrated, trueEquatorial);

    double dpsi = 0;
    double deps = 0;
    eraNut06a(julianDayTt, 0, &dpsi, &deps);
    double toEcliptic[3][3];
    eraIr(toEcliptic);
    eraRx(eraObl06(julianDayTt, 0) + deps, toEcliptic);
    double ecliptic[3];
    eraRxp(toEcliptic, trueEquatorial, ecliptic);

    double longitude = 0;
    double latitude = 0;
    eraC2s(ecliptic, &longitude, &latitude);
    double ascension = 0;
    double declination = 0;
    eraC2s(trueEquatorial, &ascension, &declination);
    return {eraAnp(longitude) * ERFA_DR2D, latitude * ERFA_DR2D, declination * ERFA_DR2D};
}

}  // namespace vimora::test
