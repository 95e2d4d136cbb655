#include "ephemeris/perturbations.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "ephemeris/perturbation_tables.h"

namespace vimora {
namespace {

namespace ps = perturbationSeries;

constexpr double kmPerAu = 149597870;

struct ColumnSums {
    std::size_t count;
    double constant;
    double perNu;
    double perNuSquared;
};

template <typename Factor, std::size_t N>
ColumnSums columnSums(const std::array<SeriesTerm<Factor>, N>& terms) {
    ColumnSums s{N, 0, 0, 0};
    for (const SeriesTerm<Factor>& t : terms) {
        s.constant += t.constant;
        s.perNu += t.perNu;
        s.perNuSquared += t.perNuSquared;
    }
    return s;
}

// Row counts and column sums of every series, the sums taken over the
// single-precision values of the printed coefficients.
TEST(PerturbationTables, MatchTheirRowsAndColumns) {
    struct Check {
        std::string name;
        ColumnSums actual;
        ColumnSums expected;
    };
    const Check checks[] = {
        {"jupiter A", columnSums(ps::jupiterLongitudeTerms),
         {23, 0.29995000525377691, -0.077417003805749118, -0.0021279999054968357}},
        {"jupiter B", columnSums(ps::jupiterPerihelionTerms),
         {18, 0.073550998233258724, -0.0031500000040978193, 0.00019700000120792538}},
        {"jupiter e", columnSums(ps::jupiterEccentricityTerms), {29, 6430, 5, -43}},
        {"jupiter a", columnSums(ps::jupiterAxisTerms), {11, 1441, 0, 0}},
        {"saturn A", columnSums(ps::saturnLongitudeTerms),
         {24, -0.82528003305196762, 0.18436700175516307, 0.01261399919167161}},
        {"saturn B", columnSums(ps::saturnPerihelionTerms),
         {17, -0.18711999291554093, -0.0084100004751235247, -0.002069000038318336}},
        {"saturn e", columnSums(ps::saturnEccentricityTerms), {49, 15983, 831, -162}},
        {"saturn a", columnSums(ps::saturnAxisTerms), {36, 33360, 674, 0}},
        {"uranus A", columnSums(ps::uranusLongitudeTerms), {5, 0.98766102688387036, -0.0084160000551491976, 0}},
        {"uranus B", columnSums(ps::uranusPerihelionTerms), {3, 0.1459719967097044, -0.00094699999317526817, 0}},
        {"uranus e", columnSums(ps::uranusEccentricityTerms), {3, 18943, 163, 0}},
        {"uranus a", columnSums(ps::uranusAxisTerms), {1, -0.0038250000216066837, 0, 0}},
        {"uranus dl", columnSums(ps::uranusGeocentricTerms),
         {10, 0.0082109998911619186, 5.0001544877886772e-06, -0.0010420000180602074}},
        {"neptune A", columnSums(ps::neptuneLongitudeTerms), {3, -0.67021301947534084, 0.0057470001047477126, 0}},
        {"neptune B", columnSums(ps::neptunePerihelionTerms), {4, -0.0010500000789761543, 0, 0}},
        {"neptune e", columnSums(ps::neptuneEccentricityTerms), {4, 10869, 0, 0}},
        {"neptune a", columnSums(ps::neptuneAxisTerms), {3, 8153, 0, 0}},
        {"neptune dl", columnSums(ps::neptuneGeocentricTerms), {5, -0.017966999905183911, 0, 0}},
    };
    for (const Check& c : checks) {
        EXPECT_EQ(c.actual.count, c.expected.count) << c.name;
        EXPECT_DOUBLE_EQ(c.actual.constant, c.expected.constant) << c.name;
        EXPECT_DOUBLE_EQ(c.actual.perNu, c.expected.perNu) << c.name;
        EXPECT_DOUBLE_EQ(c.actual.perNuSquared, c.expected.perNuSquared) << c.name;
    }
}

TEST(PerturbationTables, SampleRowsNameTheirFactors) {
    using JS = JupiterSaturnFactor;
    const auto& first = ps::jupiterLongitudeTerms[0];
    EXPECT_EQ(first.first, JS::sinV);
    EXPECT_EQ(first.second, JS::one);
    EXPECT_EQ(first.constant, double(0.331364f));
    EXPECT_EQ(first.perNuSquared, double(-0.004692f));

    const auto& psi = ps::saturnEccentricityTerms[31];
    EXPECT_EQ(psi.first, JS::sin3Psi);
    EXPECT_EQ(psi.second, JS::sin2Q);
    EXPECT_EQ(psi.constant, 242);

    const auto& uranus = ps::uranusGeocentricTerms[2];
    EXPECT_EQ(uranus.first, UranusFactor::cos2SPlusEta);
    EXPECT_EQ(uranus.perNuSquared, double(0.000868f));

    const auto& neptune = ps::neptuneGeocentricTerms[4];
    EXPECT_EQ(neptune.first, NeptuneFactor::cosG);
    EXPECT_EQ(neptune.second, NeptuneFactor::sin2Theta);
}

// Corrected elements from a fixed starting set (M 10, omega 20, e 0.05,
// a 7e8 km), worked out independently from the series as printed. At T = 0
// the arguments are their constant terms and nu is 0.1, so the nu columns
// still count. Uranus and Neptune start from their own mean anomaly.
struct Expected {
    int body;
    double t;
    double meanAnomaly;
    double argumentOfPerihelion;
    double eccentricity;
    double semiMajorAxis;
    double longitudeCorrection;
};

constexpr Expected expectedCorrections[] = {
    {5, 0.0, 10.634311599969854, 19.654439340353413, 0.05036030566180944, 700070993.0850518, 0.0},
    {6, 0.0, 7.448504331208821, 21.788682578096818, 0.04534587141322404, 703744903.4050292, 0.0},
    {7, 0.0, 74.11053977288742, 17.70125391300758, 0.05071596227854336, 699861363.7371428, 0.0270264319906302},
    {8, 0.0, 38.84236850635034, 19.45835415757802, 0.049528244613257374, 700312269.1170229,
     0.0032633998582096203},
    {5, 0.9, 8.715588183401731, 21.32786085741092, 0.049720223819336315, 700075889.8182565, 0.0},
    {6, 0.9, 10.269640176433503, 19.67266857323614, 0.04976288457094841, 694211024.7292557, 0.0},
    {7, 0.9, 459.572054382507, 17.82100068705165, 0.05098682311572127, 699788589.2855449, -0.028660759732246376},
    {8, 0.9, 235.52186361172897, 19.368164168193783, 0.04959292717179359, 700481246.976778, 0.005885924141796685},
};

OrbitalElements startingElements() {
    OrbitalElements el;
    el.meanAnomaly = 10;
    el.argumentOfPerihelion = 20;
    el.eccentricity = 0.05;
    el.semiMajorAxis = 7e8;
    return el;
}

double perturb(int body, OrbitalElements& el, double t) {
    switch (body) {
        case 5: perturbJupiter(el, t, kmPerAu); return 0;
        case 6: perturbSaturn(el, t, kmPerAu); return 0;
        case 7: return perturbUranus(el, t, kmPerAu);
        default: return perturbNeptune(el, t, kmPerAu);
    }
}

TEST(Perturbations, CorrectTheElementsAsTheSeriesGive) {
    for (const Expected& x : expectedCorrections) {
        OrbitalElements el = startingElements();
        const double correction = perturb(x.body, el, x.t);
        const std::string at = "body " + std::to_string(x.body) + " T " + std::to_string(x.t);
        EXPECT_NEAR(el.meanAnomaly, x.meanAnomaly, 1e-10) << at;
        EXPECT_NEAR(el.argumentOfPerihelion, x.argumentOfPerihelion, 1e-10) << at;
        EXPECT_NEAR(el.eccentricity, x.eccentricity, 1e-14) << at;
        EXPECT_NEAR(el.semiMajorAxis, x.semiMajorAxis, 1e-4) << at;
        EXPECT_NEAR(correction, x.longitudeCorrection, 1e-14) << at;
    }
}

TEST(Perturbations, LongitudeCorrectionsAloneMatchThePerturbedOnes) {
    for (double t : {-0.5, 0.0, 0.9, 1.2}) {
        OrbitalElements uranus = startingElements();
        EXPECT_EQ(perturbUranus(uranus, t, kmPerAu), uranusLongitudeCorrection(t));
        OrbitalElements neptune = startingElements();
        EXPECT_EQ(perturbNeptune(neptune, t, kmPerAu), neptuneLongitudeCorrection(t));
    }
}

// B / e is taken with the eccentricity before its own correction: the
// perihelion shift times the starting eccentricity is the same series B
// whatever that eccentricity was.
TEST(Perturbations, PerihelionShiftUsesTheUncorrectedEccentricity) {
    for (int body : {5, 6, 7, 8}) {
        double product[2] = {};
        const double eccentricities[2] = {0.02, 0.08};
        for (int k = 0; k < 2; ++k) {
            OrbitalElements el = startingElements();
            el.eccentricity = eccentricities[k];
            perturb(body, el, 0.9);
            product[k] = (el.argumentOfPerihelion - 20) * eccentricities[k];
        }
        EXPECT_NEAR(product[0], product[1], 1e-12) << "body " << body;
    }
}

// Uranus and Neptune replace the mean anomaly of their element table with
// their own, while the argument of perihelion carries through.
TEST(Perturbations, UranusAndNeptuneIgnoreTheTableMeanAnomaly) {
    for (int body : {7, 8}) {
        OrbitalElements a = startingElements();
        OrbitalElements b = startingElements();
        b.meanAnomaly = 250;
        b.argumentOfPerihelion = 30;
        perturb(body, a, 0.3);
        perturb(body, b, 0.3);
        EXPECT_EQ(a.meanAnomaly, b.meanAnomaly) << "body " << body;
        EXPECT_NEAR(b.argumentOfPerihelion - a.argumentOfPerihelion, 10, 1e-12) << "body " << body;
    }
}

}  // namespace
}  // namespace vimora
