#include "ephemeris/pluto.h"

#include "astro/angles.h"
#include "astro/sin_cos_deg.h"
#include "ephemeris/pluto_table.h"

namespace vimora {

// Arguments, degrees reduced to 0..360 (constants marked f are single
// precision, widened):
//   J = 238.74f + 3034.9057 T   (Jupiter)
//   S = 267.26f + 1222.1138 T   (Saturn)
//   P = 93.48f + 144.96f T      (Pluto)
// Result:
//   l = 93.297471 + 144.96f T + sum(l) / 1e6    (degrees, not reduced)
//   b = -3.909434f + sum(b) / 1e6               (degrees)
//   r = 40.724725 + sum(r) / 1e6                (AU)
HeliocentricPosition plutoSeries(double t) {
    const double jupiter = normalizeDegrees(double(238.74f) + 3034.9057 * t);
    const double saturn = normalizeDegrees(double(267.26f) + 1222.1138 * t);
    const double pluto = normalizeDegrees(double(93.48f) + double(144.96f) * t);
    double longitudeSum = 0;
    double latitudeSum = 0;
    double radiusSum = 0;
    for (const PlutoTerm& term : plutoTerms) {
        const double argument = term.jupiter * jupiter + term.saturn * saturn + term.pluto * pluto;
        const SinCos sc = sinCosDeg(argument);
        longitudeSum += term.longitudeSin * sc.sin + term.longitudeCos * sc.cos;
        latitudeSum += term.latitudeSin * sc.sin + term.latitudeCos * sc.cos;
        radiusSum += term.radiusSin * sc.sin + term.radiusCos * sc.cos;
    }
    return {93.297471 + double(144.96f) * t + longitudeSum / 1000000,
            double(-3.909434f) + latitudeSum / 1000000,
            40.724725 + radiusSum / 1000000};
}

}  // namespace vimora
