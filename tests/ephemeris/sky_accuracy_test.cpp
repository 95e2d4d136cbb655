// The whole chart computation up to the ephemeris, against apparent positions
// for the equinox of date from python3-ephem (tests/data/ephemeris/
// sky_reference.txt, written by make_sky_reference.py).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "astro/houses.h"
#include "astro/time_angles.h"
#include "ephemeris/ephemeris.h"

namespace vimora {
namespace {

struct SkyChart {
    std::string typed;  // the chart as typed, for messages
    int day = 0, month = 0, year = 0;
    float clockTime = 0, timeZone = 0, longitude = 0, latitude = 0;
    std::string ampmLetter;
    double expected[16] = {};  // by BodyIndex; 11 to 13 unused
};

std::vector<SkyChart> readSkyReference() {
    std::ifstream file(std::string(VIMORA_TEST_DATA) + "/ephemeris/sky_reference.txt");
    std::vector<SkyChart> charts;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        SkyChart chart;
        fields >> chart.day >> chart.month >> chart.year >> chart.clockTime >> chart.ampmLetter >>
            chart.timeZone >> chart.longitude >> chart.latitude;
        chart.typed = line.substr(0, static_cast<std::size_t>(fields.tellg()));
        for (int body : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 15}) fields >> chart.expected[body];
        if (fields) charts.push_back(chart);
    }
    return charts;
}

void computeChart(ChartState& state, const SkyChart& chart) {
    initChartState(state);
    state.birthDay = static_cast<std::int16_t>(chart.day);
    state.birthMonth = static_cast<std::int16_t>(chart.month);
    state.birthYear = static_cast<std::int16_t>(chart.year);
    state.clockTime = chart.clockTime;
    state.ampmText = chart.ampmLetter == "A" ? "A.M." : "P.M.";
    state.timeZone = chart.timeZone;
    state.longitudeValue = chart.longitude;
    state.longitudeDirection = chart.longitude < 0 ? "EAST" : "WEST";
    state.latitudeValue = chart.latitude;
    state.latitudeDirection = chart.latitude < 0 ? "SOUTH" : "NORTH";
    state.houseSystemCode = HouseSystem::placidus;
    computeTimeAndAngles(state);
    computeHouseCusps(state);
    computeEphemeris(state);
}

double longitudeGap(double a, double b) {
    const double gap = std::fabs(std::fmod(a - b + 720, 360));
    return std::fmin(gap, 360 - gap);
}

// Degrees: the Sun, Mercury to Neptune, Pluto, the Moon, the two angles.
double toleranceFor(int body) {
    if (body == 1) return 0.01;
    if (body == 9) return 0.2;
    if (body == 10 || body >= 14) return 0.03;
    return 0.05;
}

TEST(SkyAccuracy, ChartPositionsMatchAnIndependentEphemeris) {
    const std::vector<SkyChart> charts = readSkyReference();
    ASSERT_EQ(charts.size(), 10u);
    ChartState state;
    for (const SkyChart& chart : charts) {
        SCOPED_TRACE(chart.typed);
        computeChart(state, chart);
        for (int body : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 15}) {
            EXPECT_LT(longitudeGap(state.bodyLongitude[body], chart.expected[body]),
                      toleranceFor(body))
                << "body " << body << ": " << state.bodyLongitude[body] << " against "
                << chart.expected[body];
        }
    }
}

}  // namespace
}  // namespace vimora
