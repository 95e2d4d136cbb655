// The Sun's and the Moon's series. Constants written double(x.f) are
// single-precision values widened to double; the results are reproducible
// only with them. Amplitudes in arcseconds are divided by 3600 where added.
#include "ephemeris/sun_moon.h"

#include "astro/angles.h"
#include "ephemeris/moon_terms.h"
#include "ephemeris/sun_terms.h"

namespace vimora {

namespace {

// The Sun's mean elements and series constants (T1900, degrees; " = arcsec).
constexpr double sunLongitudeBase = 279.6966778;
constexpr double sunAnomalyBase = 358.4758333;
constexpr double venusAnomalyRate = 58517.493;
constexpr double marsAnomalyRate = 19139.977;
constexpr double lunarElongationBase = 350.737486;
constexpr double lunarElongationRate = 445267.114217;
constexpr double lunarAnomalyBase = 296.104608;
constexpr double lunarAnomalyRate = 477198.849108;

// The Moon's mean arguments: constant and linear terms double precision,
// quadratic terms single precision.
struct MeanArgument {
    double base;
    double rate;
    double quadratic;
};
constexpr MeanArgument moonMeanLongitude{270.434164, 481267.883142, double(-0.001133f)};
constexpr MeanArgument moonMeanAnomaly{296.104608, 477198.849108, double(0.009192f)};
constexpr MeanArgument sunMeanLongitude{279.696678, 36000.768925, double(0.000303f)};
constexpr MeanArgument sunMeanAnomaly{358.475833, 35999.04975, double(-0.00015f)};
constexpr MeanArgument moonMeanNode{259.183275, -1934.142008, double(0.002078f)};

double meanArgument(const MeanArgument& argument, double t) {
    return normalizeDegrees(argument.base + argument.rate * t + argument.quadratic * t * t);
}

// The mean arguments at T and the longitude from them, which the latitude
// series reads.
struct MoonLongitude {
    double moonAnomaly;   // l
    double sunAnomaly;    // l'
    double node;          // mean ascending node
    double elongation;    // D
    double nodeDistance;  // F
    double longitude;     // lambda, not reduced
};

MoonLongitude moonLongitudeAt(double t) {
    const double moonLongitude = meanArgument(moonMeanLongitude, t);
    const double moonAnomaly = meanArgument(moonMeanAnomaly, t);
    const double sunLongitudeMean = meanArgument(sunMeanLongitude, t);
    const double sunAnomaly = meanArgument(sunMeanAnomaly, t);
    const double node = meanArgument(moonMeanNode, t);

    const double elongation = moonLongitude - sunLongitudeMean;  // D
    const double nodeDistance = moonLongitude - node;            // F

    const double nutation =
        (double(-17.2f) * sinDeg(node) + double(0.206f) * sinDeg(2 * node) -
         double(1.319f) * sinDeg(2 * sunLongitudeMean) + double(0.143f) * sinDeg(sunAnomaly) -
         double(0.227f) * sinDeg(2 * moonLongitude) + double(0.071f) * sinDeg(moonAnomaly)) /
        3600;

    double seriesSum = 0;
    for (const MoonLongitudeTerm& term : moonLongitudeTerms) {
        seriesSum += term.amplitude *
                     sinDeg(term.elongation * elongation + term.moonAnomaly * moonAnomaly +
                            term.sunAnomaly * sunAnomaly + term.nodeDistance * nodeDistance);
    }
    const double longitude = moonLongitude + seriesSum / 3600 + nutation;
    return {moonAnomaly, sunAnomaly, node, elongation, nodeDistance, longitude};
}

}  // namespace

double sunLongitude(double t) {
    const double longPeriod =
        ((double(1.882f) - double(0.016f) * t) * sinDeg(double(57.24f) + double(150.27f) * t) +
         double(6.4f) * sinDeg(double(231.19f) + double(20.2f) * t) +
         double(0.266f) * sinDeg(double(31.8f) + 119 * t)) /
        3600;
    const double meanLongitude =
        sunLongitudeBase + 36000 * t +
        (double(2768.13f) * t + double(1.089f) * t * t +
         double(0.202f) * sinDeg(double(315.6f) + double(893.3f) * t)) /
            3600 +
        longPeriod;
    const double g = normalizeDegrees(sunAnomalyBase + 35999 * t +
                                      (double(179.1f) * t - double(0.54f) * t * t) / 3600 +
                                      longPeriod);

    // Mean anomalies of the perturbing planets, indexed by BodyIndex (3..6).
    double planetAnomaly[7] = {};
    planetAnomaly[3] = normalizeDegrees(double(212.45f) + venusAnomalyRate * t);
    planetAnomaly[4] = normalizeDegrees(double(319.58f) + marsAnomalyRate * t);
    planetAnomaly[5] = normalizeDegrees(
        double(225.28f) + double(3034.583f) * t +
        1300 * sinDeg(double(133.775f) + double(39.804f) * t) / 3600);
    planetAnomaly[6] = normalizeDegrees(double(175.6f) + double(1221.794f) * t);

    const double elongation = normalizeDegrees(lunarElongationBase + lunarElongationRate * t);
    const double lunarAnomaly = normalizeDegrees(lunarAnomalyBase + lunarAnomalyRate * t);

    const double centre = ((double(6910.057f) - double(17.24f) * t) * sinDeg(g) +
                           (double(72.338f) - double(0.361f) * t) * sinDeg(2 * g) +
                           double(1.054f) * sinDeg(3 * g)) /
                          3600;

    double planetSum = 0;
    for (const SunPlanetTerm& term : sunPlanetTerms) {
        planetSum += term.amplitude * cosDeg(term.phase +
                                             term.planetMultiple * planetAnomaly[term.planet] +
                                             term.anomalyMultiple * g);
    }
    const double planetary = planetSum / 3600;

    const double lunar = (double(6.454f) * sinDeg(elongation) +
                          double(0.177f) * sinDeg(elongation + lunarAnomaly) -
                          double(0.424f) * sinDeg(elongation - lunarAnomaly) +
                          double(0.172f) * sinDeg(elongation - g)) /
                         3600;

    return normalizeDegrees(meanLongitude) + centre + planetary + lunar - double(0.00569f) -
           double(0.00479f) * sinDeg(double(259.18f) - double(1934.142f) * t);
}

MoonPosition moonPosition(double t) {
    const MoonLongitude mean = moonLongitudeAt(t);
    const double moonAnomaly = mean.moonAnomaly;
    const double sunAnomaly = mean.sunAnomaly;
    const double node = mean.node;
    const double longitude = mean.longitude;

    const double f = mean.nodeDistance;
    const double d2 = 2 * mean.elongation;
    const double latitude =
        (double(18519.7f) * sinDeg(normalizeDegrees(longitude) - node +
                                   double(0.114f) * sinDeg(2 * f) +
                                   double(0.15f) * sinDeg(sunAnomaly)) -
         double(526.1f) * sinDeg(f - d2) + double(44.3f) * sinDeg(moonAnomaly + f - d2) -
         double(30.6f) * sinDeg(f - d2 - moonAnomaly) -
         double(22.6f) * sinDeg(f - d2 + sunAnomaly) + 11 * sinDeg(f - d2 - sunAnomaly) -
         double(24.6f) * sinDeg(f - 2 * moonAnomaly) + double(20.6f) * sinDeg(f - moonAnomaly)) /
        3600;

    return {longitude, latitude, node};
}

double moonLongitude(double t) { return moonLongitudeAt(t).longitude; }

}  // namespace vimora
