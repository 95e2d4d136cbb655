/*
 * Corrects the mean elements of the four outer planets with trigonometric series. A time is turned
 * into a few slowly or quickly running angles, these into an array of sines and cosines indexed by
 * the planet's factor enum, and each table is summed against that array. The sums then go through
 * one common routine that changes the mean anomaly, argument of perihelion, eccentricity and axis
 * in place. Because elements are overwritten, each set must be corrected once, after it is read
 * from the table and before the orbit is solved. Jupiter and Saturn can share one factor array;
 * Uranus and Neptune build their own and also return a longitude correction.
 */
#include "ephemeris/perturbations.h"

#include <array>
#include <cstddef>

#include "astro/angles.h"
#include "astro/sin_cos_deg.h"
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

// P, Q and S come first because V and W combine them. Nothing is reduced to 0..360: at T = 1 P is
// 3272.38165 degrees and goes to the sine routines as it is.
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

// One slot for each name of the enum, sized by its count.
template <typename Factor>
using FactorValues = std::array<double, static_cast<std::size_t>(Factor::count)>;

// Factor is deduced from the name passed in, since it cannot be deduced from the array's size.
template <typename Factor>
double& at(FactorValues<Factor>& values, Factor f) {
    return values[static_cast<std::size_t>(f)];
}

// Sine and cosine of one argument into their two slots.
template <typename Factor>
void setPair(FactorValues<Factor>& values, Factor sine, Factor cosine, double argument) {
    // One call yields both values, so a pair costs a single evaluation of the argument.
    const SinCos sc = sinCosDeg(argument);
    at(values, sine) = sc.sin;
    at(values, cosine) = sc.cos;
}

// Sum of a series: each term (first factor * second factor) * coefficient,
// the coefficient constant + perNu nu + perNuSquared nu^2, in table order.
template <typename Factor, std::size_t N>
double sumSeries(const std::array<SeriesTerm<Factor>, N>& terms, const FactorValues<Factor>& values,
                 double nu) {
    const double nuSquared = nu * nu;
    double sum = 0;
    // Reordering rows could change the last bits of the sum through rounding.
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
    setPair(f, F::sinV, F::cosV, a.v);
    setPair(f, F::sin2V, F::cos2V, 2 * a.v);
    // W has no cosine slot, so the sine alone is computed.
    at(f, F::sinW) = sinDeg(a.w);
    setPair(f, F::sinZeta, F::cosZeta, zeta);
    setPair(f, F::sin2Zeta, F::cos2Zeta, 2 * zeta);
    setPair(f, F::sin3Zeta, F::cos3Zeta, 3 * zeta);
    setPair(f, F::sin4Zeta, F::cos4Zeta, 4 * zeta);
    setPair(f, F::sin5Zeta, F::cos5Zeta, 5 * zeta);
    setPair(f, F::sinQ, F::cosQ, a.q);
    setPair(f, F::sin2Q, F::cos2Q, 2 * a.q);
    setPair(f, F::sin3Q, F::cos3Q, 3 * a.q);
    setPair(f, F::sin4Q, F::cos4Q, 4 * a.q);
    setPair(f, F::sin2Psi, F::cos2Psi, 2 * psi);
    setPair(f, F::sin3Psi, F::cos3Psi, 3 * psi);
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
    setPair(f, F::sinH, F::cosH, h);
    setPair(f, F::sin2H, F::cos2H, 2 * h);
    at(f, F::sinW) = sinDeg(a.w);
    setPair(f, F::sinSPlusEta, F::cosSPlusEta, a.s + eta);
    // Needs its own call: 2S + eta is not twice the S + eta of the line above.
    at(f, F::cos2SPlusEta) = cosDeg(2 * a.s + eta);
    at(f, F::sinSPlus3Theta) = sinDeg(a.s + 3 * theta);
    at(f, F::sinZeta) = sinDeg(zeta);
    setPair(f, F::sinEta, F::cosEta, eta);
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
    setPair(f, F::sinH, F::cosH, h);
    setPair(f, F::sin2H, F::cos2H, 2 * h);
    at(f, F::sinZeta) = sinDeg(zeta);
    at(f, F::sinEta) = sinDeg(eta);
    // The plain theta has no slot; only its double is used.
    setPair(f, F::sin2Theta, F::cos2Theta, 2 * theta);
    setPair(f, F::sinG, F::cosG, g);
    return f;
}

// The four corrections of one body: A and B in degrees, the eccentricity
// change, and the semi-major axis change in AU.
struct Corrections {
    double meanLongitude;
    double perihelion;
    double eccentricity;
    // In AU whatever the unit of the table, so callers scale the sum first.
    double axisAu;
};

// Applies the corrections with the mean anomaly to start from. B / e uses the
// eccentricity before its own correction.
void applyCorrections(OrbitalElements& el, double meanAnomaly, const Corrections& c, double kmPerAu) {
    const double e = el.eccentricity;
    // B / e enters here and in the argument of perihelion with opposite signs, so the sum of the
    // two angles shifts by A alone. With B = 0.01 and e = 0.05 each moves by 0.2 degrees. The
    // eccentricity must not be zero.
    el.meanAnomaly = meanAnomaly + c.meanLongitude - c.perihelion / e;
    el.argumentOfPerihelion = el.argumentOfPerihelion + c.perihelion / e;
    el.eccentricity = e + c.eccentricity;
    // The axis is already in kilometres, so kmPerAu must be the value the elements were read with.
    el.semiMajorAxis = el.semiMajorAxis + c.axisAu * kmPerAu;
}

constexpr double tenMillionth = 1e-7;
constexpr double millionth = 1e-6;

}  // namespace

// Does the trigonometry for both planets once. The time is stored with the values so that a holder
// can tell which time they belong to.
JupiterSaturnFactorSet jupiterSaturnFactorSet(double t) {
    const CommonArguments a = commonArguments(t);
    return {t, a.nu, jupiterSaturnFactors(a)};
}

// The factors must be for the same time as the elements; nothing here compares the two.
void perturbJupiter(OrbitalElements& elements, const JupiterSaturnFactorSet& factors, double kmPerAu) {
    const auto& f = factors.values;
    const double nu = factors.nu;
    const Corrections c{sumSeries(ps::jupiterLongitudeTerms, f, nu),
                        sumSeries(ps::jupiterPerihelionTerms, f, nu),
                        sumSeries(ps::jupiterEccentricityTerms, f, nu) * tenMillionth,
                        sumSeries(ps::jupiterAxisTerms, f, nu) * millionth};
    applyCorrections(elements, elements.meanAnomaly, c, kmPerAu);
}

// Takes the same factor set as Jupiter and differs only in the tables summed.
void perturbSaturn(OrbitalElements& elements, const JupiterSaturnFactorSet& factors, double kmPerAu) {
    const auto& f = factors.values;
    const double nu = factors.nu;
    const Corrections c{sumSeries(ps::saturnLongitudeTerms, f, nu),
                        sumSeries(ps::saturnPerihelionTerms, f, nu),
                        sumSeries(ps::saturnEccentricityTerms, f, nu) * tenMillionth,
                        sumSeries(ps::saturnAxisTerms, f, nu) * millionth};
    applyCorrections(elements, elements.meanAnomaly, c, kmPerAu);
}

// For a single planet; correcting both this way would compute the shared factors twice.
void perturbJupiter(OrbitalElements& elements, double t, double kmPerAu) {
    perturbJupiter(elements, jupiterSaturnFactorSet(t), kmPerAu);
}

void perturbSaturn(OrbitalElements& elements, double t, double kmPerAu) {
    perturbSaturn(elements, jupiterSaturnFactorSet(t), kmPerAu);
}

// Changes the elements and returns the geocentric longitude correction in degrees, which is not
// applied to them.
double perturbUranus(OrbitalElements& elements, double t, double kmPerAu) {
    const CommonArguments a = commonArguments(t);
    const auto f = uranusFactors(a, t);
    // The axis sum stays unscaled, unlike Neptune's, because Uranus's table is already in AU.
    const Corrections c{sumSeries(ps::uranusLongitudeTerms, f, a.nu),
                        sumSeries(ps::uranusPerihelionTerms, f, a.nu),
                        sumSeries(ps::uranusEccentricityTerms, f, a.nu) * tenMillionth,
                        sumSeries(ps::uranusAxisTerms, f, a.nu)};
    // The mean anomaly from the element table is replaced by Uranus's own.
    const double meanAnomaly = double(72.64878f) + 428.37911 * t + double(0.000079f) * t * t;
    applyCorrections(elements, meanAnomaly, c, kmPerAu);
    return sumSeries(ps::uranusGeocentricTerms, f, a.nu);
}

// Works as for Uranus, with its own factors and an axis table in millionths of an AU.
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

// Gives the value perturbUranus returns for the same time, without needing or touching any
// elements.
double uranusLongitudeCorrection(double t) {
    const CommonArguments a = commonArguments(t);
    return sumSeries(ps::uranusGeocentricTerms, uranusFactors(a, t), a.nu);
}

// Likewise matches the return value of perturbNeptune.
double neptuneLongitudeCorrection(double t) {
    const CommonArguments a = commonArguments(t);
    return sumSeries(ps::neptuneGeocentricTerms, neptuneFactors(a, t), a.nu);
}

}  // namespace vimora
