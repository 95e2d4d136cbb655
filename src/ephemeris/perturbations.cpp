#include "ephemeris/perturbations.h"

#include <array>
#include <cstddef>

#include "astro/angles.h"
#include "ephemeris/perturbation_tables.h"

namespace vimora {

namespace {

namespace ps = perturbationSeries;

// Arguments shared by every correction, degrees (nu is the time factor of
// the coefficients). Constants marked f are single precision, widened.
struct CommonArguments {
    double nu;
    double p;  // 237.47555 + 3034.9061 T
    double q;  // 265.9165f + 1222.1139 T
    double s;  // 243.51721 + 428.4677f T
    double v;  // 5Q - 2P
    double w;  // 2P - 6Q + 3S
};

CommonArguments commonArguments(double t) {
    CommonArguments a{};
    a.nu = t / 5 + double(0.1f);
    a.p = 237.47555 + 3034.9061 * t;
    a.q = double(265.9165f) + 1222.1139 * t;
    a.s = 243.51721 + double(428.4677f) * t;
    a.v = 5 * a.q - 2 * a.p;
    a.w = 2 * a.p - 6 * a.q + 3 * a.s;
    return a;
}

// G, the argument of Neptune: 83.76922f + 218.4901f T.
double neptuneArgument(double t) { return double(83.76922f) + double(218.4901f) * t; }

template <typename Factor>
using FactorValues = std::array<double, static_cast<std::size_t>(Factor::count)>;

template <typename Factor>
double& at(FactorValues<Factor>& values, Factor f) {
    return values[static_cast<std::size_t>(f)];
}

// Sum of a series: each term (first factor * second factor) * coefficient,
// the coefficient constant + perNu nu + perNuSquared nu^2, in table order.
template <typename Factor, std::size_t N>
double sumSeries(const std::array<SeriesTerm<Factor>, N>& terms, const FactorValues<Factor>& values,
                 double nu) {
    const double nuSquared = nu * nu;
    double sum = 0;
    for (const SeriesTerm<Factor>& term : terms) {
        const double coefficient = term.constant + term.perNu * nu + term.perNuSquared * nuSquared;
        sum += values[static_cast<std::size_t>(term.first)] * values[static_cast<std::size_t>(term.second)] *
               coefficient;
    }
    return sum;
}

FactorValues<JupiterSaturnFactor> jupiterSaturnFactors(const CommonArguments& a) {
    using F = JupiterSaturnFactor;
    const double zeta = a.q - a.p;
    const double psi = a.s - a.q;
    FactorValues<F> f{};
    at(f, F::one) = 1;
    at(f, F::sinV) = sinDeg(a.v);
    at(f, F::cosV) = cosDeg(a.v);
    at(f, F::sin2V) = sinDeg(2 * a.v);
    at(f, F::cos2V) = cosDeg(2 * a.v);
    at(f, F::sinW) = sinDeg(a.w);
    at(f, F::sinZeta) = sinDeg(zeta);
    at(f, F::cosZeta) = cosDeg(zeta);
    at(f, F::sin2Zeta) = sinDeg(2 * zeta);
    at(f, F::cos2Zeta) = cosDeg(2 * zeta);
    at(f, F::sin3Zeta) = sinDeg(3 * zeta);
    at(f, F::cos3Zeta) = cosDeg(3 * zeta);
    at(f, F::sin4Zeta) = sinDeg(4 * zeta);
    at(f, F::cos4Zeta) = cosDeg(4 * zeta);
    at(f, F::sin5Zeta) = sinDeg(5 * zeta);
    at(f, F::cos5Zeta) = cosDeg(5 * zeta);
    at(f, F::sinQ) = sinDeg(a.q);
    at(f, F::cosQ) = cosDeg(a.q);
    at(f, F::sin2Q) = sinDeg(2 * a.q);
    at(f, F::cos2Q) = cosDeg(2 * a.q);
    at(f, F::sin3Q) = sinDeg(3 * a.q);
    at(f, F::cos3Q) = cosDeg(3 * a.q);
    at(f, F::sin4Q) = sinDeg(4 * a.q);
    at(f, F::cos4Q) = cosDeg(4 * a.q);
    at(f, F::sin2Psi) = sinDeg(2 * psi);
    at(f, F::cos2Psi) = cosDeg(2 * psi);
    at(f, F::sin3Psi) = sinDeg(3 * psi);
    at(f, F::cos3Psi) = cosDeg(3 * psi);
    return f;
}

FactorValues<UranusFactor> uranusFactors(const CommonArguments& a, double t) {
    using F = UranusFactor;
    const double g = neptuneArgument(t);
    const double h = 2 * g - a.s;
    const double zeta = a.s - a.p;
    const double eta = a.s - a.q;
    const double theta = g - a.s;
    FactorValues<F> f{};
    at(f, F::one) = 1;
    at(f, F::sinH) = sinDeg(h);
    at(f, F::cosH) = cosDeg(h);
    at(f, F::sin2H) = sinDeg(2 * h);
    at(f, F::cos2H) = cosDeg(2 * h);
    at(f, F::sinW) = sinDeg(a.w);
    at(f, F::sinSPlusEta) = sinDeg(a.s + eta);
    at(f, F::cosSPlusEta) = cosDeg(a.s + eta);
    at(f, F::cos2SPlusEta) = cosDeg(2 * a.s + eta);
    at(f, F::sinSPlus3Theta) = sinDeg(a.s + 3 * theta);
    at(f, F::sinZeta) = sinDeg(zeta);
    at(f, F::sinEta) = sinDeg(eta);
    at(f, F::cosEta) = cosDeg(eta);
    at(f, F::sinTheta) = sinDeg(theta);
    at(f, F::sin2Theta) = sinDeg(2 * theta);
    at(f, F::sin3Theta) = sinDeg(3 * theta);
    return f;
}

FactorValues<NeptuneFactor> neptuneFactors(const CommonArguments& a, double t) {
    using F = NeptuneFactor;
    const double g = neptuneArgument(t);
    const double h = 2 * g - a.s;
    const double zeta = g - a.p;
    const double eta = g - a.q;
    const double theta = g - a.s;
    FactorValues<F> f{};
    at(f, F::one) = 1;
    at(f, F::sinH) = sinDeg(h);
    at(f, F::cosH) = cosDeg(h);
    at(f, F::sin2H) = sinDeg(2 * h);
    at(f, F::cos2H) = cosDeg(2 * h);
    at(f, F::sinZeta) = sinDeg(zeta);
    at(f, F::sinEta) = sinDeg(eta);
    at(f, F::sin2Theta) = sinDeg(2 * theta);
    at(f, F::cos2Theta) = cosDeg(2 * theta);
    at(f, F::sinG) = sinDeg(g);
    at(f, F::cosG) = cosDeg(g);
    return f;
}

// The four corrections of one body: A and B in degrees, the eccentricity
// change, and the semi-major axis change in AU.
struct Corrections {
    double meanLongitude;
    double perihelion;
    double eccentricity;
    double axisAu;
};

// Applies the corrections with the mean anomaly to start from. B / e uses the
// eccentricity before its own correction.
void applyCorrections(OrbitalElements& el, double meanAnomaly, const Corrections& c, double kmPerAu) {
    const double e = el.eccentricity;
    el.meanAnomaly = meanAnomaly + c.meanLongitude - c.perihelion / e;
    el.argumentOfPerihelion = el.argumentOfPerihelion + c.perihelion / e;
    el.eccentricity = e + c.eccentricity;
    el.semiMajorAxis = el.semiMajorAxis + c.axisAu * kmPerAu;
}

constexpr double tenMillionth = 1e-7;
constexpr double millionth = 1e-6;

}  // namespace

void perturbJupiter(OrbitalElements& elements, double t, double kmPerAu) {
    const CommonArguments a = commonArguments(t);
    const auto f = jupiterSaturnFactors(a);
    const Corrections c{sumSeries(ps::jupiterLongitudeTerms, f, a.nu),
                        sumSeries(ps::jupiterPerihelionTerms, f, a.nu),
                        sumSeries(ps::jupiterEccentricityTerms, f, a.nu) * tenMillionth,
                        sumSeries(ps::jupiterAxisTerms, f, a.nu) * millionth};
    applyCorrections(elements, elements.meanAnomaly, c, kmPerAu);
}

void perturbSaturn(OrbitalElements& elements, double t, double kmPerAu) {
    const CommonArguments a = commonArguments(t);
    const auto f = jupiterSaturnFactors(a);
    const Corrections c{sumSeries(ps::saturnLongitudeTerms, f, a.nu),
                        sumSeries(ps::saturnPerihelionTerms, f, a.nu),
                        sumSeries(ps::saturnEccentricityTerms, f, a.nu) * tenMillionth,
                        sumSeries(ps::saturnAxisTerms, f, a.nu) * millionth};
    applyCorrections(elements, elements.meanAnomaly, c, kmPerAu);
}

double perturbUranus(OrbitalElements& elements, double t, double kmPerAu) {
    const CommonArguments a = commonArguments(t);
    const auto f = uranusFactors(a, t);
    const Corrections c{sumSeries(ps::uranusLongitudeTerms, f, a.nu),
                        sumSeries(ps::uranusPerihelionTerms, f, a.nu),
                        sumSeries(ps::uranusEccentricityTerms, f, a.nu) * tenMillionth,
                        sumSeries(ps::uranusAxisTerms, f, a.nu)};
    // The mean anomaly from the element table is replaced by Uranus's own.
    const double meanAnomaly = double(72.64878f) + 428.37911 * t + double(0.000079f) * t * t;
    applyCorrections(elements, meanAnomaly, c, kmPerAu);
    return sumSeries(ps::uranusGeocentricTerms, f, a.nu);
}

double perturbNeptune(OrbitalElements& elements, double t, double kmPerAu) {
    const CommonArguments a = commonArguments(t);
    const auto f = neptuneFactors(a, t);
    const Corrections c{sumSeries(ps::neptuneLongitudeTerms, f, a.nu),
                        sumSeries(ps::neptunePerihelionTerms, f, a.nu),
                        sumSeries(ps::neptuneEccentricityTerms, f, a.nu) * tenMillionth,
                        sumSeries(ps::neptuneAxisTerms, f, a.nu) * millionth};
    // The mean anomaly from the element table is replaced by Neptune's own.
    const double meanAnomaly = double(37.73063f) + 218.46134 * t - double(0.00007f) * t * t;
    applyCorrections(elements, meanAnomaly, c, kmPerAu);
    return sumSeries(ps::neptuneGeocentricTerms, f, a.nu);
}

double uranusLongitudeCorrection(double t) {
    const CommonArguments a = commonArguments(t);
    return sumSeries(ps::uranusGeocentricTerms, uranusFactors(a, t), a.nu);
}

double neptuneLongitudeCorrection(double t) {
    const CommonArguments a = commonArguments(t);
    return sumSeries(ps::neptuneGeocentricTerms, neptuneFactors(a, t), a.nu);
}

}  // namespace vimora
