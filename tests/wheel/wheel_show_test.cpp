// Both wheels as the menu shows them: the name question, the text block,
// the geometry of rings, sector lines and slots, and the flags that keep a
// second showing from loading and asking again.
#include <gtest/gtest.h>

#include <cmath>

#include "astro/angles.h"
#include "wheel/glyphs.h"
#include "wheel/wheel_fixture.h"
#include "wheel/wheels.h"

namespace vimora {
namespace {

using testing::PictureConsole;

// Whether a pixel of the colour lies within one pixel of (x, y).
bool colourNear(const GraphicsScreen& screen, double x, double y, int colour) {
    const int cx = static_cast<int>(std::lround(x));
    const int cy = static_cast<int>(std::lround(y));
    return testing::countColour(screen, cx - 1, cy - 1, 3, 3, colour) > 0;
}

// The image record of a glyph as it shows on black.
std::vector<std::int16_t> glyphRecord(const ChartState& state, int slot) {
    const GlyphImage& image = state.wheel.glyphStore[std::size_t(slot)];
    return {image.begin(), image.begin() + 38};
}

class WheelShowTest : public ::testing::Test {
protected:
    void SetUp() override { testing::initEqualHouses(state); }
    const PictureConsole::Shown& shownPicture(std::size_t i = 0) const { return console.shown.at(i); }
    std::string textRow(const std::string& text, int row) const {
        std::size_t start = 0;
        for (int r = 1; r < row; ++r) start = text.find('\n', start) + 1;
        return text.substr(start, text.find('\n', start) - start);
    }
    ChartState state;
    PictureConsole console{std::vector<std::string>{"x", "x", "x", "x"}};
};

TEST_F(WheelShowTest, EgaGeometry) {
    state.personName = "ANNA";
    showEgaWheel(state, console);
    ASSERT_EQ(console.shown.size(), 1u);
    EXPECT_EQ(shownPicture().mode, 9);
    const GraphicsScreen& screen = shownPicture().screen;
    ASSERT_EQ(screen.width(), 640);
    ASSERT_EQ(screen.height(), 350);
    constexpr double k = 187.0 / 256.0;
    // Rings at 15 degrees above the horizontal, between the sector lines.
    struct Ring {
        int radius, colour;
    };
    for (const Ring ring : {Ring{69, 9}, Ring{70, 9}, Ring{92, 12}, Ring{93, 12}, Ring{217, 13}, Ring{238, 10}})
        for (double a : {15.0, 195.0})
            EXPECT_TRUE(colourNear(screen, 319 + ring.radius * cosDeg(a), 174 - ring.radius * k * sinDeg(a),
                                   ring.colour))
                << ring.radius << " at " << a;
    // Sector lines run from the ring of 70 out to about 217, stretched across.
    for (int a = 0; a < 360; a += 30) {
        auto at = [&](double n) { return std::pair{319 - n * sinDeg(a) / k, 174 - n * cosDeg(a)}; };
        const auto [xm, ym] = at(100);
        EXPECT_TRUE(colourNear(screen, xm, ym, 7)) << a;
        const auto [xi, yi] = at(40);
        EXPECT_FALSE(colourNear(screen, xi, yi, 7)) << a;
    }
    EXPECT_EQ(screen.pixel(319, 174), 0);
    // The Sun alone in the 1st house stands at its slot 0.
    EXPECT_EQ(screen.captureImage(116, 175, 9, 9), glyphRecord(state, 0));
    // House 10's number, two large digits 8 pixels apart.
    EXPECT_EQ(screen.captureImage(290, 112, 9, 9), glyphRecord(state, 28));
    EXPECT_EQ(screen.captureImage(298, 112, 9, 9), glyphRecord(state, 27));
    // The wheel returns in text mode.
    EXPECT_EQ(console.screenMode(), 0);
}

TEST_F(WheelShowTest, VgaGeometryAndTheRayOfAPlanet) {
    state.personName = "ANNA";
    // Mars at 12 degrees 34 minutes into the 4th house, retrograde.
    testing::placePlanet(state, 4, 90 + 12 + 34.0 / 60);
    state.retrogradeMarks[3] = 'R';
    showVgaWheel(state, console);
    const GraphicsScreen& screen = shownPicture().screen;
    ASSERT_EQ(screen.height(), 480);
    EXPECT_EQ(shownPicture().mode, 12);
    struct Ring {
        int radius, colour;
    };
    for (const Ring ring : {Ring{114, 12}, Ring{115, 12}, Ring{138, 9}, Ring{139, 9}, Ring{217, 13}, Ring{238, 10}})
        EXPECT_TRUE(colourNear(screen, 319 + ring.radius * cosDeg(15), 239 - ring.radius * sinDeg(15), ring.colour))
            << ring.radius;
    for (int a = 0; a < 360; a += 30) {
        EXPECT_TRUE(colourNear(screen, 319 - 166 * sinDeg(a), 239 - 166 * cosDeg(a), 14)) << a;
        EXPECT_FALSE(colourNear(screen, 319 - 100 * sinDeg(a), 239 - 100 * cosDeg(a), 14)) << a;
    }
    // 12.57 degrees into the 30-degree 4th house is slot 3 (whole part of
    // 3.77), at 272 + 9 degrees; in houses 3 to 8 the minute units come
    // outermost.
    const double angle = 272 + 3 * 3;
    auto pointAt = [&](int steps) {
        const double r = 204 - 10.0 * steps;
        return std::pair{static_cast<int>(std::nearbyint(319 + r * cosDeg(angle))),
                         static_cast<int>(std::nearbyint(239 - r * sinDeg(angle)))};
    };
    const int expected[] = {3, 46 + 4, 46 + 3, 14 + 4, 46 + 2, 46 + 1, 38};  // Mars, 4, 3, Cancer, 2, 1, R
    for (int step = 0; step <= 6; ++step) {
        const auto [x, y] = pointAt(step);
        EXPECT_EQ(screen.captureImage(x, y, 9, 9), glyphRecord(state, expected[step])) << step;
    }
}

TEST_F(WheelShowTest, EgaTextBlockAndStrip) {
    state.personName = "ANNA";
    state.clockTime = 2.45f;
    state.timeZone = 5;
    state.longitudeMagnitude = double(74.20f);
    state.latitudeMagnitude = double(41.52f);
    state.retrogradeMarks[0] = 'R';
    showEgaWheel(state, console);
    const std::string& text = shownPicture().text;
    EXPECT_EQ(textRow(text, 1), "ASPECTS" + std::string(16, ' ') + "NATAL" + std::string(44, ' ') + "ASPECTS");
    EXPECT_EQ(textRow(text, 11), std::string(38, ' ') + "ANNA");
    EXPECT_EQ(textRow(text, 12), std::string(34, ' ') + "01 JAN 2000");
    EXPECT_EQ(textRow(text, 13), std::string(32, ' ') + " 2:45 p.m.( 5.0)");
    EXPECT_EQ(textRow(text, 14), std::string(33, ' ') + "12:00:00");
    EXPECT_EQ(textRow(text, 15), std::string(34, ' ') + "74W20, 41N52");
    EXPECT_EQ(textRow(text, 16), std::string(39, ' ') + "Pl");
    // The Sun's strip at 5 degrees 0 minutes Aries, retrograde: glyph, blank
    // tens, 5, Aries, 0, 0 and the R at x offsets 0, 9, 18, 27, 37, 46, 55.
    const GraphicsScreen& screen = shownPicture().screen;
    const int strip[][2] = {{0, 0}, {9, 37}, {18, 32}, {27, 15}, {37, 27}, {46, 27}, {55, 38}};
    for (const auto& [dx, slot] : strip)
        EXPECT_EQ(screen.captureImage(116 + dx, 175, 9, 9), glyphRecord(state, slot)) << dx;
}

TEST_F(WheelShowTest, CoordinatesLine) {
    struct Case {
        float longitude;
        const char* longitudeDirection;
        float latitude;
        const char* latitudeDirection;
        const char* line;
    };
    const Case cases[] = {
        // Three longitude digits leave no blank after the comma.
        {122.07f, "WEST", 40.45f, "NORTH", "122W07,40N45"},
        {74.20f, "WEST", 41.52f, "NORTH", "74W20, 41N52"},
        {151.12f, "EAST", 33.52f, "SOUTH", "151E12,33S52"},
        {2.21f, "EAST", 8.5f, "NORTH", " 2E21,  8N50"},
    };
    for (const Case& c : cases) {
        PictureConsole shown{std::vector<std::string>{"x"}};
        state.wheel = WheelState{};
        state.personName = "ANNA";
        state.longitudeMagnitude = std::fabs(double(c.longitude));
        state.longitudeDirection = c.longitudeDirection;
        state.latitudeMagnitude = std::fabs(double(c.latitude));
        state.latitudeDirection = c.latitudeDirection;
        showEgaWheel(state, shown);
        EXPECT_EQ(textRow(shown.shown.at(0).text, 15), std::string(34, ' ') + c.line);
    }
}

TEST_F(WheelShowTest, ClockLineKeepsEveryZoneInsideTheBlock) {
    const std::pair<float, const char*> cases[] = {
        {5.0f, " 2:45 p.m.( 5.0)"},
        {12.0f, " 2:45 p.m.(12.0)"},
        {-1.0f, " 2:45 p.m.(-1.0)"},
        // Two digits east of Greenwich need one place more than "##.#".
        {-11.5f, " 2:45 p.m.(-11.5)"},
        {-12.0f, " 2:45 p.m.(-12.0)"},
    };
    for (const auto& [zone, line] : cases) {
        PictureConsole shown{std::vector<std::string>{"x", "x"}};
        state.wheel = WheelState{};
        state.personName = "ANNA";
        state.clockTime = 2.45f;
        state.ampmText = "P.M.";
        state.timeZone = zone;
        showEgaWheel(state, shown);
        showVgaWheel(state, shown);
        EXPECT_EQ(textRow(shown.shown.at(0).text, 13), std::string(32, ' ') + line);
        EXPECT_EQ(textRow(shown.shown.at(1).text, 30), std::string(32, ' ') + line);
    }
}

TEST_F(WheelShowTest, NameQuestionAndSecondShowing) {
    state.personName = "THIRTEEN LETT";  // 13 letters
    console = PictureConsole{};
    console.type("ALSO THIRTEEN");
    console.type("");
    console.press("x");
    showEgaWheel(state, console);
    EXPECT_EQ(state.wheel.wheelName, "");
    // The second showing neither loads nor asks: its only key ends it.
    state.personName = "";
    console.press("x");
    showEgaWheel(state, console);
    EXPECT_EQ(console.shown.size(), 2u);
    EXPECT_EQ(console.shown[0].screen.pixels(), console.shown[1].screen.pixels());
    EXPECT_THROW(console.readKey(), InputClosed);
}

TEST_F(WheelShowTest, NameAcceptedByTheVgaWheelIsCutToTheEgaWheelsBlock) {
    state.personName = "ANNA MARIA OF TWENTY LET";  // 24 letters: too long for the EGA question
    console = PictureConsole{std::vector<std::string>{"x", "x", "x"}};
    showVgaWheel(state, console);
    EXPECT_EQ(textRow(console.shown.at(0).text, 25), std::string(28, ' ') + state.personName);
    showEgaWheel(state, console);
    EXPECT_EQ(textRow(console.shown.at(1).text, 11), std::string(34, ' ') + "ANNA MARIA O");
    EXPECT_EQ(state.wheel.wheelName, state.personName);
    showVgaWheel(state, console);
    EXPECT_EQ(textRow(console.shown.at(2).text, 25), std::string(28, ' ') + state.personName);
    EXPECT_EQ(console.problems(), std::vector<std::string>{});
}

TEST_F(WheelShowTest, QuestionRepeatsUntilTheNameFits) {
    state.personName = "";
    console = PictureConsole{};
    console.type("A NAME OF MORE THAN TWENTY-SIX LETTERS");
    console.type("SHORT NAME");
    console.press("x");
    showVgaWheel(state, console);
    EXPECT_EQ(state.wheel.wheelName, "SHORT NAME");
    EXPECT_EQ(textRow(console.shown.at(0).text, 25), std::string(35, ' ') + "SHORT NAME");
}

}  // namespace
}  // namespace vimora
