// The outer planets' perturbation series, one table a corrected quantity.
//
// A term is a trigonometric factor, or the product of two (second is `one`
// for a single factor), times a coefficient polynomial in nu = T / 5 + 0.1:
// constant + perNu * nu + perNuSquared * nu^2. Fractional coefficients are
// single-precision constants widened to double; whole numbers are exact.
//
// Units of the sums: mean longitude and perihelion corrections (...Longitude,
// ...Perihelion) and geocentric longitude corrections (...Geocentric) in
// degrees; eccentricity (...Eccentricity) in units of 1e-7; semi-major axis
// (...Axis) in units of 1e-6 AU, except Uranus's, which is in AU.
#pragma once

#include <array>
#include <cstdint>

namespace vimora {

// Arguments of Jupiter and Saturn: V = 5Q - 2P, W = 2P - 6Q + 3S,
// zeta = Q - P, psi = S - Q.
enum class JupiterSaturnFactor : std::uint8_t {
    // The neutral second factor of a single-factor term. Its slot must hold 1, which
    // jupiterSaturnFactors stores explicitly; the value array starts zeroed, so without that step
    // each term paired with `one` would drop out of its sum without any error.
    one,
    // V moves slowly because five times Q nearly cancels twice P: 5 * 1222.1139 - 2 * 3034.9061 =
    // 40.7573 degrees a century, a full turn in about 8.8 centuries. At T = 0 it is 1329.5825 -
    // 474.9511 = 854.6314, the same direction as 134.6314. W has a sine slot alone, as no term
    // here asks for its cosine.
    sinV, cosV, sin2V, cos2V, sinW,
    // Zeta is taken as Q - P, and the order counts: P - Q would leave the cosines alone but turn
    // the sign of each sine, and with it the sign of those terms. At T = 0 zeta is 265.9165 -
    // 237.47555 = 28.44095 degrees, and it decreases with time because P advances faster than Q.
    sinZeta, cosZeta, sin2Zeta, cos2Zeta, sin3Zeta, cos3Zeta,
    // These are sines and cosines of the multiplied angle, not multiples or powers of the plain
    // ones: with zeta = 28.44095, sin4Zeta is the sine of 113.7638 degrees. Five is the highest
    // multiple a table uses, and sin5Zeta serves a single term, in Saturn's eccentricity.
    sin4Zeta, cos4Zeta, sin5Zeta, cos5Zeta,
    // Mostly the second factor of a product with a zeta or psi factor; sinQ, cosQ, sin2Q and cos2Q
    // also stand alone, paired with `one`. The multiples 3Q and 4Q occur in Saturn's eccentricity
    // and axis tables but in none of Jupiter's.
    sinQ, cosQ, sin2Q, cos2Q, sin3Q, cos3Q, sin4Q, cos4Q,
    // Used by Saturn's longitude and eccentricity tables and by none of Jupiter's, yet filled for
    // both because the two planets share one factor set. Psi is S - Q, so at T = 0 it is 243.51721
    // - 265.9165 = -22.39929 degrees and the slots for 2 psi take -44.79858. There is no slot for
    // psi itself.
    sin2Psi, cos2Psi, sin3Psi, cos3Psi,
    // Not a factor but the number of them, 28 here (`one` is 0 and cos3Psi is 27), which sizes the
    // value array. It must stay last and must not appear in a term, since it would index one past
    // the end. A new factor goes before it and also needs a line in jupiterSaturnFactors;
    // otherwise its slot stays 0 and its terms add nothing.
    count
};

// Arguments of Uranus: H = 2G - S, W as above, zeta = S - P, eta = S - Q,
// theta = G - S.
enum class UranusFactor : std::uint8_t {
    // Second factor of every Uranus term, as these tables hold no products. uranusFactors sets the
    // slot to 1; left at its initial 0 it would wipe out all five Uranus series.
    one,
    // H changes very slowly, since twice G nearly keeps pace with S: 2 * 218.4901 - 428.4677 =
    // 8.5125 degrees a century, or about 42 centuries a turn. At T = 0 it is 167.53844 - 243.51721
    // = -75.97877 degrees. SinW serves one term of the longitude table.
    sinH, cosH, sin2H, cos2H, sinW,
    // Read these names with care: in cos2SPlusEta the 2 belongs to S alone, so the angle is 2S +
    // eta and not 2(S + eta). At T = 0, with S = 243.51721 and eta = -22.39929, that is 464.63513
    // degrees, whereas doubling S + eta would give 442.23584. Likewise sinSPlus3Theta takes S + 3
    // theta. All four serve the geocentric longitude table and none of the element corrections.
    sinSPlusEta, cosSPlusEta, cos2SPlusEta, sinSPlus3Theta,
    // Zeta here is S - P, not the Q - P of the Jupiter and Saturn set, so values cannot be carried
    // from one set to the other by name. At T = 0 zeta is 6.04166, eta -22.39929 and theta
    // -159.74799 degrees. Only eta needs its cosine, and all six serve the geocentric longitude
    // table.
    sinZeta, sinEta, cosEta, sinTheta, sin2Theta, sin3Theta,
    // Size of the Uranus value array, 16 here, from `one` at 0 to sin3Theta at 15. Keep it last,
    // and give any name added before it a matching line in uranusFactors.
    count
};

// Arguments of Neptune: H = 2G - S, zeta = G - P, eta = G - Q, theta = G - S.
enum class NeptuneFactor : std::uint8_t {
    // Must be 1 in the value array, as for the other planets. Here it is not the second factor
    // throughout: the last two terms of the geocentric table are true products and do without it.
    one,
    // The same angle H as for Uranus, built from the same G and S, so at one time these four
    // values equal Uranus's. They are still computed separately, because each planet has its own
    // enum and array layout. All four element corrections of Neptune are built from this row
    // alone.
    sinH, cosH, sin2H, cos2H,
    // Zeta and eta are measured from G here, where Uranus measures them from S: at T = 0 zeta is
    // 83.76922 - 237.47555 = -153.70633 and eta is 83.76922 - 265.9165 = -182.14728 degrees. Theta
    // appears only doubled, so 2 theta = -319.49598 is what gets evaluated. SinG and cosG occur
    // only in products with the 2 theta factors.
    sinZeta, sinEta, sin2Theta, cos2Theta, sinG, cosG,
    // Size of the Neptune value array, 11 here. The three counts (28, 16 and 11) differ, which
    // makes the three arrays different types; were two of them equal, the compiler would accept
    // one planet's values with another planet's terms.
    count
};

// The Factor parameter ties a term to one planet group's names, so a Neptune name cannot slip into
// a Uranus table. Rows are filled by position: exchanging the factors does no harm, but exchanging
// two coefficients still compiles and gives a wrong sum.
template <typename Factor>
struct SeriesTerm {
    // Used as an index into the value array, so the row stores which factor to read and not its
    // value. One constant table therefore serves any time, with only the array recomputed.
    Factor first;
    // Multiplied in unconditionally, which spares sumSeries a branch for single-factor terms.
    // `one` has the enumerator value 0 in all three enums.
    Factor second;
    // The coefficient at nu = 0, which is T = -0.5 and not the epoch; at T = 0 nu is already 0.1.
    // Jupiter's first longitude term is then 0.331364 - 0.0010281 - 0.00004692 = 0.33028898
    // degrees times sinV. A zero is valid here: Saturn's sinV axis term has no constant and gives
    // 57.2 at T = 0 through perNu.
    double constant;
    // Change of the coefficient for one unit of nu, which is five centuries. It can outweigh the
    // constant: for Jupiter's cosV longitude term at T = 1, nu is 0.3 and the coefficient is
    // 0.003228 - 0.0193308 + 0.00018675 = -0.01591605, opposite in sign to its constant.
    double perNu;
    // Multiplies nu squared, so it is tiny near the epoch and grows on both sides of it. Saturn's
    // sinV eccentricity term at T = 0 is -7927 + 254.8 + 0.91 = -7671.29, which the scale of 1e-7
    // turns into -0.000767129. It is 0 for the terms that vary linearly or not at all.
    double perNuSquared;
};

namespace perturbationSeries {

using JS = JupiterSaturnFactor;
using UF = UranusFactor;
using NF = NeptuneFactor;

// clang-format off
// Jupiter: A, correction of the mean longitude (degrees).
inline constexpr std::array<SeriesTerm<JS>, 23> jupiterLongitudeTerms{{
    {JS::sinV, JS::one, double(0.331364f), double(-0.010281f), double(-0.004692f)},
    {JS::cosV, JS::one, double(0.003228f), double(-0.064436f), double(0.002075f)},
    {JS::sin2V, JS::one, double(-0.003083f), double(-0.000275f), double(0.000489f)},
    {JS::sinW, JS::one, double(0.002472f), 0.0, 0.0},
    {JS::sinZeta, JS::one, double(0.013619f), 0.0, 0.0},
    {JS::sin2Zeta, JS::one, double(0.018472f), 0.0, 0.0},
    {JS::sin3Zeta, JS::one, double(0.006717f), 0.0, 0.0},
    {JS::sin4Zeta, JS::one, double(0.002775f), 0.0, 0.0},
    {JS::sinZeta, JS::sinQ, double(0.007275f), double(-0.001253f), 0.0},
    {JS::sin2Zeta, JS::sinQ, double(0.006417f), 0.0, 0.0},
    {JS::sin3Zeta, JS::sinQ, double(0.002439f), 0.0, 0.0},
    {JS::cosZeta, JS::sinQ, double(-0.033839f), double(-0.001125f), 0.0},
    {JS::cos2Zeta, JS::sinQ, double(-0.003767f), 0.0, 0.0},
    {JS::sinZeta, JS::cosQ, double(-0.035681f), double(-0.001208f), 0.0},
    {JS::sin2Zeta, JS::cosQ, double(-0.004261f), 0.0, 0.0},
    {JS::cosQ, JS::one, double(0.002178f), 0.0, 0.0},
    {JS::cosZeta, JS::cosQ, double(-0.006333f), double(0.001161f), 0.0},
    {JS::cos2Zeta, JS::cosQ, double(-0.006675f), 0.0, 0.0},
    {JS::cos3Zeta, JS::cosQ, double(-0.002664f), 0.0, 0.0},
    {JS::sinZeta, JS::sin2Q, double(-0.002572f), 0.0, 0.0},
    {JS::sin2Zeta, JS::sin2Q, double(-0.003567f), 0.0, 0.0},
    {JS::cosZeta, JS::cos2Q, double(0.002094f), 0.0, 0.0},
    {JS::cos2Zeta, JS::cos2Q, double(0.003342f), 0.0, 0.0},
}};

// Jupiter: B, the correction that moves the perihelion (degrees).
inline constexpr std::array<SeriesTerm<JS>, 18> jupiterPerihelionTerms{{
    {JS::sinV, JS::one, double(0.007192f), double(-0.003147f), 0.0},
    {JS::cosV, JS::one, double(-0.020428f), double(-0.000675f), double(0.000197f)},
    {JS::sinZeta, JS::sinQ, double(0.007269f), double(0.000672f), 0.0},
    {JS::sinQ, JS::one, double(-0.004344f), 0.0, 0.0},
    {JS::cosZeta, JS::sinQ, double(0.034036f), 0.0, 0.0},
    {JS::cos2Zeta, JS::sinQ, double(0.005614f), 0.0, 0.0},
    {JS::cos3Zeta, JS::sinQ, double(0.002964f), 0.0, 0.0},
    {JS::sinZeta, JS::cosQ, double(0.037761f), 0.0, 0.0},
    {JS::sin2Zeta, JS::cosQ, double(0.006158f), 0.0, 0.0},
    {JS::cosZeta, JS::cosQ, double(-0.006603f), 0.0, 0.0},
    {JS::sinZeta, JS::sin2Q, double(-0.005356f), 0.0, 0.0},
    {JS::sin2Zeta, JS::sin2Q, double(0.002722f), 0.0, 0.0},
    {JS::cosZeta, JS::sin2Q, double(0.004483f), 0.0, 0.0},
    {JS::sin2Zeta, JS::cos2Q, double(-0.002536f), 0.0, 0.0},
    {JS::cos2Zeta, JS::sin2Q, double(-0.002642f), 0.0, 0.0},
    {JS::cosZeta, JS::cos2Q, double(0.005547f), 0.0, 0.0},
    {JS::sinZeta, JS::cos2Q, double(0.004403f), 0.0, 0.0},
    {JS::cos2Zeta, JS::cos2Q, double(-0.002689f), 0.0, 0.0},
}};

// Jupiter: correction of the eccentricity (units of 1e-7).
inline constexpr std::array<SeriesTerm<JS>, 29> jupiterEccentricityTerms{{
    {JS::sinV, JS::one, 3606.0, 130.0, -43.0},
    {JS::cosV, JS::one, 1289.0, -580.0, 0.0},
    {JS::sinZeta, JS::sinQ, -6764.0, 0.0, 0.0},
    {JS::sin2Zeta, JS::sinQ, -1110.0, 0.0, 0.0},
    {JS::sin3Zeta, JS::sinQ, -224.0, 0.0, 0.0},
    {JS::sinQ, JS::one, -204.0, 0.0, 0.0},
    {JS::cosZeta, JS::sinQ, 1284.0, 116.0, 0.0},
    {JS::cos2Zeta, JS::sinQ, 188.0, 0.0, 0.0},
    {JS::sinZeta, JS::cosQ, 1460.0, 130.0, 0.0},
    {JS::sin2Zeta, JS::cosQ, 224.0, 0.0, 0.0},
    {JS::cosQ, JS::one, -817.0, 0.0, 0.0},
    {JS::cosZeta, JS::cosQ, 6074.0, 0.0, 0.0},
    {JS::cos2Zeta, JS::cosQ, 992.0, 0.0, 0.0},
    {JS::cos3Zeta, JS::cosQ, 508.0, 0.0, 0.0},
    {JS::cos4Zeta, JS::cosQ, 230.0, 0.0, 0.0},
    {JS::cos5Zeta, JS::cosQ, 108.0, 0.0, 0.0},
    {JS::sinZeta, JS::sin2Q, -956.0, -73.0, 0.0},
    {JS::sin2Zeta, JS::sin2Q, 448.0, 0.0, 0.0},
    {JS::sin3Zeta, JS::sin2Q, 137.0, 0.0, 0.0},
    {JS::cosZeta, JS::sin2Q, -997.0, 108.0, 0.0},
    {JS::cos2Zeta, JS::sin2Q, 480.0, 0.0, 0.0},
    {JS::cos3Zeta, JS::sin2Q, 148.0, 0.0, 0.0},
    {JS::sinZeta, JS::cos2Q, -956.0, 99.0, 0.0},
    {JS::sin2Zeta, JS::cos2Q, 490.0, 0.0, 0.0},
    {JS::sin3Zeta, JS::cos2Q, 158.0, 0.0, 0.0},
    {JS::cos2Q, JS::one, 179.0, 0.0, 0.0},
    {JS::cosZeta, JS::cos2Q, 1024.0, 75.0, 0.0},
    {JS::cos2Zeta, JS::cos2Q, -437.0, 0.0, 0.0},
    {JS::cos3Zeta, JS::cos2Q, -132.0, 0.0, 0.0},
}};

// Jupiter: correction of the semi-major axis (units of 1e-6 AU).
inline constexpr std::array<SeriesTerm<JS>, 11> jupiterAxisTerms{{
    {JS::cosV, JS::one, -263.0, 0.0, 0.0},
    {JS::cosZeta, JS::one, 205.0, 0.0, 0.0},
    {JS::cos2Zeta, JS::one, 693.0, 0.0, 0.0},
    {JS::cos3Zeta, JS::one, 312.0, 0.0, 0.0},
    {JS::cos4Zeta, JS::one, 147.0, 0.0, 0.0},
    {JS::sinZeta, JS::sinQ, 299.0, 0.0, 0.0},
    {JS::cos2Zeta, JS::sinQ, 181.0, 0.0, 0.0},
    {JS::sin2Zeta, JS::cosQ, 204.0, 0.0, 0.0},
    {JS::sin3Zeta, JS::cosQ, 111.0, 0.0, 0.0},
    {JS::cosZeta, JS::cosQ, -337.0, 0.0, 0.0},
    {JS::cos2Zeta, JS::cosQ, -111.0, 0.0, 0.0},
}};

// Saturn: A, correction of the mean longitude (degrees).
inline constexpr std::array<SeriesTerm<JS>, 24> saturnLongitudeTerms{{
    {JS::sinV, JS::one, double(-0.814181f), double(0.01815f), double(0.016714f)},
    {JS::cosV, JS::one, double(-0.010497f), double(0.160906f), double(-0.0041f)},
    {JS::sin2V, JS::one, double(0.007581f), 0.0, 0.0},
    {JS::sinW, JS::one, double(-0.007986f), 0.0, 0.0},
    {JS::sinZeta, JS::one, double(-0.148811f), 0.0, 0.0},
    {JS::sin2Zeta, JS::one, double(-0.040786f), 0.0, 0.0},
    {JS::sin3Zeta, JS::one, double(-0.015208f), 0.0, 0.0},
    {JS::sin4Zeta, JS::one, double(-0.006339f), 0.0, 0.0},
    {JS::sinQ, JS::one, double(-0.006244f), 0.0, 0.0},
    {JS::sinZeta, JS::sinQ, double(0.008931f), double(0.002728f), 0.0},
    {JS::sin2Zeta, JS::sinQ, double(-0.0165f), 0.0, 0.0},
    {JS::sin3Zeta, JS::sinQ, double(-0.005775f), 0.0, 0.0},
    {JS::cosZeta, JS::sinQ, double(0.081344f), double(0.003206f), 0.0},
    {JS::cos2Zeta, JS::sinQ, double(0.015019f), 0.0, 0.0},
    {JS::sinZeta, JS::cosQ, double(0.085581f), double(0.002494f), 0.0},
    {JS::cosZeta, JS::cosQ, double(0.025328f), double(-0.003117f), 0.0},
    {JS::cos2Zeta, JS::cosQ, double(0.014394f), 0.0, 0.0},
    {JS::cos3Zeta, JS::cosQ, double(0.006319f), 0.0, 0.0},
    {JS::sinZeta, JS::sin2Q, double(0.006369f), 0.0, 0.0},
    {JS::sin2Zeta, JS::sin2Q, double(0.009156f), 0.0, 0.0},
    {JS::sin3Psi, JS::sin2Q, double(0.007525f), 0.0, 0.0},
    {JS::cosZeta, JS::cos2Q, double(-0.005236f), 0.0, 0.0},
    {JS::cos2Zeta, JS::cos2Q, double(-0.007736f), 0.0, 0.0},
    {JS::cos3Psi, JS::cos2Q, double(-0.007528f), 0.0, 0.0},
}};

// Saturn: B, the correction that moves the perihelion (degrees).
inline constexpr std::array<SeriesTerm<JS>, 17> saturnPerihelionTerms{{
    {JS::sinV, JS::one, double(0.077108f), double(0.007186f), double(-0.001533f)},
    {JS::cosV, JS::one, double(0.045803f), double(-0.014766f), double(-0.000536f)},
    {JS::sinZeta, JS::one, double(-0.007075f), 0.0, 0.0},
    {JS::sinZeta, JS::sinQ, double(-0.075825f), 0.0, 0.0},
    {JS::sin2Zeta, JS::sinQ, double(-0.024839f), 0.0, 0.0},
    {JS::sin3Zeta, JS::sinQ, double(-0.008631f), 0.0, 0.0},
    {JS::cosQ, JS::one, double(-0.072586f), 0.0, 0.0},
    {JS::cosZeta, JS::cosQ, double(-0.150383f), 0.0, 0.0},
    {JS::cos2Zeta, JS::cosQ, double(0.026897f), 0.0, 0.0},
    {JS::cos3Zeta, JS::cosQ, double(0.010053f), 0.0, 0.0},
    {JS::sinZeta, JS::sin2Q, double(-0.013597f), double(-0.001719f), 0.0},
    {JS::cosZeta, JS::sin2Q, double(-0.007742f), double(0.001517f), 0.0},
    {JS::cos2Zeta, JS::sin2Q, double(0.013586f), double(-0.001375f), 0.0},
    {JS::sinZeta, JS::cos2Q, double(-0.013667f), double(0.001239f), 0.0},
    {JS::sin2Zeta, JS::cos2Q, double(0.011981f), 0.0, 0.0},
    {JS::cosZeta, JS::cos2Q, double(0.014861f), double(0.001136f), 0.0},
    {JS::cos2Zeta, JS::cos2Q, double(-0.013064f), double(-0.001628f), 0.0},
}};

// Saturn: correction of the eccentricity (units of 1e-7).
inline constexpr std::array<SeriesTerm<JS>, 49> saturnEccentricityTerms{{
    {JS::sinV, JS::one, -7927.0, 2548.0, 91.0},
    {JS::cosV, JS::one, 13381.0, 1226.0, -253.0},
    {JS::sin2V, JS::one, 248.0, -121.0, 0.0},
    {JS::cos2V, JS::one, -305.0, -91.0, 0.0},
    {JS::sin2Zeta, JS::one, 412.0, 0.0, 0.0},
    {JS::sinQ, JS::one, 12415.0, 0.0, 0.0},
    {JS::sinZeta, JS::sinQ, 390.0, -617.0, 0.0},
    {JS::sin2Zeta, JS::sinQ, 165.0, -204.0, 0.0},
    {JS::cosZeta, JS::sinQ, 26599.0, 0.0, 0.0},
    {JS::cos2Zeta, JS::sinQ, -4687.0, 0.0, 0.0},
    {JS::cos3Zeta, JS::sinQ, -1870.0, 0.0, 0.0},
    {JS::cos4Zeta, JS::sinQ, -821.0, 0.0, 0.0},
    {JS::cos5Zeta, JS::sinQ, -377.0, 0.0, 0.0},
    {JS::cos2Psi, JS::sinQ, 497.0, 0.0, 0.0},
    {JS::cosQ, JS::one, 163.0, -611.0, 0.0},
    {JS::sinZeta, JS::cosQ, -12696.0, 0.0, 0.0},
    {JS::sin2Zeta, JS::cosQ, -4200.0, 0.0, 0.0},
    {JS::sin3Zeta, JS::cosQ, -1503.0, 0.0, 0.0},
    {JS::sin4Zeta, JS::cosQ, -619.0, 0.0, 0.0},
    {JS::sin5Zeta, JS::cosQ, -268.0, 0.0, 0.0},
    {JS::cosZeta, JS::cosQ, -282.0, -1306.0, 0.0},
    {JS::cos2Zeta, JS::cosQ, -86.0, 230.0, 0.0},
    {JS::sin2Psi, JS::cosQ, 461.0, 0.0, 0.0},
    {JS::sin2Q, JS::one, -350.0, 0.0, 0.0},
    {JS::sinZeta, JS::sin2Q, 2211.0, -286.0, 0.0},
    {JS::sin2Zeta, JS::sin2Q, -2208.0, 0.0, 0.0},
    {JS::sin3Zeta, JS::sin2Q, -568.0, 0.0, 0.0},
    {JS::sin4Zeta, JS::sin2Q, -346.0, 0.0, 0.0},
    {JS::cosZeta, JS::sin2Q, -2780.0, -222.0, 0.0},
    {JS::cos2Zeta, JS::sin2Q, 2022.0, 263.0, 0.0},
    {JS::cos3Zeta, JS::sin2Q, 248.0, 0.0, 0.0},
    {JS::sin3Psi, JS::sin2Q, 242.0, 0.0, 0.0},
    {JS::cos3Psi, JS::sin2Q, 467.0, 0.0, 0.0},
    {JS::cos2Q, JS::one, -490.0, 0.0, 0.0},
    {JS::sinZeta, JS::cos2Q, -2842.0, -279.0, 0.0},
    {JS::sin2Zeta, JS::cos2Q, 128.0, 226.0, 0.0},
    {JS::sin3Zeta, JS::cos2Q, 224.0, 0.0, 0.0},
    {JS::cosZeta, JS::cos2Q, -1594.0, 282.0, 0.0},
    {JS::cos2Zeta, JS::cos2Q, 2162.0, -207.0, 0.0},
    {JS::cos3Zeta, JS::cos2Q, 561.0, 0.0, 0.0},
    {JS::cos4Zeta, JS::cos2Q, 343.0, 0.0, 0.0},
    {JS::sin3Psi, JS::cos2Q, 469.0, 0.0, 0.0},
    {JS::cos3Psi, JS::cos2Q, -242.0, 0.0, 0.0},
    {JS::sinZeta, JS::sin3Q, -205.0, 0.0, 0.0},
    {JS::sin3Zeta, JS::sin3Q, 262.0, 0.0, 0.0},
    {JS::cosZeta, JS::cos3Q, 208.0, 0.0, 0.0},
    {JS::cos3Zeta, JS::cos3Q, -271.0, 0.0, 0.0},
    {JS::cos3Zeta, JS::sin4Q, -382.0, 0.0, 0.0},
    {JS::sin3Zeta, JS::cos4Q, -376.0, 0.0, 0.0},
}};

// Saturn: correction of the semi-major axis (units of 1e-6 AU).
inline constexpr std::array<SeriesTerm<JS>, 36> saturnAxisTerms{{
    {JS::sinV, JS::one, 0.0, 572.0, 0.0},
    {JS::cosV, JS::one, 2933.0, 0.0, 0.0},
    {JS::cosZeta, JS::one, 33629.0, 0.0, 0.0},
    {JS::cos2Zeta, JS::one, -3081.0, 0.0, 0.0},
    {JS::cos3Zeta, JS::one, -1423.0, 0.0, 0.0},
    {JS::cos4Zeta, JS::one, -671.0, 0.0, 0.0},
    {JS::cos5Zeta, JS::one, -320.0, 0.0, 0.0},
    {JS::sinQ, JS::one, 1098.0, 0.0, 0.0},
    {JS::sinZeta, JS::sinQ, -2812.0, 0.0, 0.0},
    {JS::sin2Zeta, JS::sinQ, 688.0, 0.0, 0.0},
    {JS::sin3Zeta, JS::sinQ, -393.0, 0.0, 0.0},
    {JS::sin4Zeta, JS::sinQ, -228.0, 0.0, 0.0},
    {JS::cosZeta, JS::sinQ, 2138.0, 0.0, 0.0},
    {JS::cos2Zeta, JS::sinQ, -999.0, 0.0, 0.0},
    {JS::cos3Zeta, JS::sinQ, -642.0, 0.0, 0.0},
    {JS::cos4Zeta, JS::sinQ, -325.0, 0.0, 0.0},
    {JS::cosQ, JS::one, -890.0, 0.0, 0.0},
    {JS::sinZeta, JS::cosQ, 2206.0, 0.0, 0.0},
    {JS::sin2Zeta, JS::cosQ, -1590.0, 0.0, 0.0},
    {JS::sin3Zeta, JS::cosQ, -647.0, 0.0, 0.0},
    {JS::sin4Zeta, JS::cosQ, -344.0, 0.0, 0.0},
    {JS::cosZeta, JS::cosQ, 2885.0, 0.0, 0.0},
    {JS::cos2Zeta, JS::cosQ, 2172.0, 102.0, 0.0},
    {JS::cos3Zeta, JS::cosQ, 296.0, 0.0, 0.0},
    {JS::sin2Zeta, JS::sin2Q, -267.0, 0.0, 0.0},
    {JS::cosZeta, JS::sin2Q, -778.0, 0.0, 0.0},
    {JS::cos2Zeta, JS::sin2Q, 495.0, 0.0, 0.0},
    {JS::cos3Zeta, JS::sin2Q, 250.0, 0.0, 0.0},
    {JS::sinZeta, JS::cos2Q, -856.0, 0.0, 0.0},
    {JS::sin2Zeta, JS::cos2Q, 441.0, 0.0, 0.0},
    {JS::cos2Zeta, JS::cos2Q, 296.0, 0.0, 0.0},
    {JS::cos3Zeta, JS::cos2Q, 211.0, 0.0, 0.0},
    {JS::sinZeta, JS::sin3Q, -427.0, 0.0, 0.0},
    {JS::sin3Zeta, JS::sin3Q, 398.0, 0.0, 0.0},
    {JS::cosZeta, JS::cos3Q, 344.0, 0.0, 0.0},
    {JS::cos3Zeta, JS::cos3Q, -427.0, 0.0, 0.0},
}};

// Uranus: A, correction of the mean longitude (degrees).
inline constexpr std::array<SeriesTerm<UF>, 5> uranusLongitudeTerms{{
    {UF::sinH, UF::one, double(0.864319f), double(-0.001583f), 0.0},
    {UF::cosH, UF::one, double(0.082222f), double(-0.006833f), 0.0},
    {UF::sin2H, UF::one, double(0.036017f), 0.0, 0.0},
    {UF::cos2H, UF::one, double(-0.003019f), 0.0, 0.0},
    {UF::sinW, UF::one, double(0.008122f), 0.0, 0.0},
}};

// Uranus: B, the correction that moves the perihelion (degrees).
inline constexpr std::array<SeriesTerm<UF>, 3> uranusPerihelionTerms{{
    {UF::sinH, UF::one, double(0.120303f), 0.0, 0.0},
    {UF::cosH, UF::one, double(0.019472f), double(-0.000947f), 0.0},
    {UF::sin2H, UF::one, double(0.006197f), 0.0, 0.0},
}};

// Uranus: correction of the eccentricity (units of 1e-7).
inline constexpr std::array<SeriesTerm<UF>, 3> uranusEccentricityTerms{{
    {UF::sinH, UF::one, -3349.0, 163.0, 0.0},
    {UF::cosH, UF::one, 20981.0, 0.0, 0.0},
    {UF::cos2H, UF::one, 1311.0, 0.0, 0.0},
}};

// Uranus: correction of the semi-major axis (AU, no further scaling).
inline constexpr std::array<SeriesTerm<UF>, 1> uranusAxisTerms{{
    {UF::cosH, UF::one, double(-0.003825f), 0.0, 0.0},
}};

// Uranus: correction of the geocentric longitude (degrees).
inline constexpr std::array<SeriesTerm<UF>, 10> uranusGeocentricTerms{{
    {UF::sinSPlusEta, UF::one, double(0.010122f), double(-0.000988f), 0.0},
    {UF::cosSPlusEta, UF::one, double(-0.038581f), double(0.002031f), double(-0.00191f)},
    {UF::cos2SPlusEta, UF::one, double(0.034964f), double(-0.001038f), double(0.000868f)},
    {UF::sinSPlus3Theta, UF::one, double(0.005594f), 0.0, 0.0},
    {UF::sinZeta, UF::one, double(-0.014808f), 0.0, 0.0},
    {UF::sinEta, UF::one, double(-0.005794f), 0.0, 0.0},
    {UF::cosEta, UF::one, double(0.002347f), 0.0, 0.0},
    {UF::sinTheta, UF::one, double(0.009872f), 0.0, 0.0},
    {UF::sin2Theta, UF::one, double(0.008803f), 0.0, 0.0},
    {UF::sin3Theta, UF::one, double(-0.004308f), 0.0, 0.0},
}};

// Neptune: A, correction of the mean longitude (degrees).
inline constexpr std::array<SeriesTerm<NF>, 3> neptuneLongitudeTerms{{
    {NF::sinH, NF::one, double(-0.589833f), double(0.001089f), 0.0},
    {NF::cosH, NF::one, double(-0.056094f), double(0.004658f), 0.0},
    {NF::sin2H, NF::one, double(-0.024286f), 0.0, 0.0},
}};

// Neptune: B, the correction that moves the perihelion (degrees).
inline constexpr std::array<SeriesTerm<NF>, 4> neptunePerihelionTerms{{
    {NF::sinH, NF::one, double(0.024039f), 0.0, 0.0},
    {NF::cosH, NF::one, double(-0.025303f), 0.0, 0.0},
    {NF::sin2H, NF::one, double(0.006206f), 0.0, 0.0},
    {NF::cos2H, NF::one, double(-0.005992f), 0.0, 0.0},
}};

// Neptune: correction of the eccentricity (units of 1e-7).
inline constexpr std::array<SeriesTerm<NF>, 4> neptuneEccentricityTerms{{
    {NF::sinH, NF::one, 4389.0, 0.0, 0.0},
    {NF::sin2H, NF::one, 1129.0, 0.0, 0.0},
    {NF::cosH, NF::one, 4262.0, 0.0, 0.0},
    {NF::cos2H, NF::one, 1089.0, 0.0, 0.0},
}};

// Neptune: correction of the semi-major axis (units of 1e-6 AU).
inline constexpr std::array<SeriesTerm<NF>, 3> neptuneAxisTerms{{
    {NF::sinH, NF::one, -817.0, 0.0, 0.0},
    {NF::cosH, NF::one, 8189.0, 0.0, 0.0},
    {NF::cos2H, NF::one, 781.0, 0.0, 0.0},
}};

// Neptune: correction of the geocentric longitude (degrees).
inline constexpr std::array<SeriesTerm<NF>, 5> neptuneGeocentricTerms{{
    {NF::sinZeta, NF::one, double(-0.009556f), 0.0, 0.0},
    {NF::sinEta, NF::one, double(-0.005178f), 0.0, 0.0},
    {NF::sin2Theta, NF::one, double(0.002572f), 0.0, 0.0},
    {NF::cos2Theta, NF::sinG, double(-0.002972f), 0.0, 0.0},
    {NF::cosG, NF::sin2Theta, double(-0.002833f), 0.0, 0.0},
}};

// clang-format on

}  // namespace perturbationSeries

}  // namespace vimora
