#include "core/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace vimora {
namespace {

struct PictureCase {
    const char* picture;
    double value;
    const char* expected;
};

TEST(PictureFormat, WritesTheStatedExamples) {
    const PictureCase cases[] = {
        {"##", 5, " 5"},           {"##", 14.6, "15"},          {"###.##", 41.52, " 41.52"},
        {"##.##", -3.1, "-3.10"},  {"##.#", 5, " 5.0"},         {"###", 60, " 60"},
        {"##.##", 0.5, " 0.50"},   {"##", 100, "%100"},         {"##", -12, "%-12"},
        {"####.##", 1234.5, "1234.50"}, {"###.##", 12345.678, "%12345.68"},
    };
    for (const PictureCase& c : cases) EXPECT_EQ(formatPicture(c.picture, c.value), c.expected) << c.value;
}

TEST(PictureFormat, RoundsTheExactBinaryValueHalvesAwayFromZero) {
    const PictureCase cases[] = {
        {"##.##", 2.675, " 2.67"},   // 2.675 is held as 2.67499999...
        {"##.##", 0.125, " 0.13"},   // an exact half
        {"##", 2.5, " 3"},           {"##", -2.5, "-3"},
        {"##.##", -0.004, "-0.00"},  // the sign comes from the value before rounding
        {"##", 0.4, " 0"},           {"##.#", 9.96, "10.0"},
        {"##", 99.5, "%100"},
    };
    for (const PictureCase& c : cases) EXPECT_EQ(formatPicture(c.picture, c.value), c.expected) << c.value;
}

// The picture format written from the full decimal expansion of the value
// (every double's expansion ends within 1,074 digits after the point),
// rounded halves away from zero by hand.
std::string pictureFromFullExpansion(const std::string& picture, double value) {
    const std::size_t pointAt = picture.find('.');
    const int decimals = pointAt == std::string::npos ? 0 : static_cast<int>(picture.size() - pointAt - 1);
    std::string full(1500, '\0');
    full.resize(static_cast<std::size_t>(
        std::snprintf(full.data(), full.size(), "%.*f", decimals + 1080, std::fabs(value))));
    const std::size_t point = full.find('.');
    std::string digits = full.substr(0, point) + full.substr(point + 1, static_cast<std::size_t>(decimals));
    if (full[point + 1 + static_cast<std::size_t>(decimals)] >= '5') {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) digits.insert(digits.begin(), '1');
        else ++digits[i - 1];
    }
    std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (whole.empty() && pointAt != 0) whole = "0";
    std::string text = (std::signbit(value) && value != 0 ? "-" : "") + whole;
    if (decimals > 0) text += "." + digits.substr(digits.size() - static_cast<std::size_t>(decimals));
    if (text.size() > picture.size()) return "%" + text;
    return std::string(picture.size() - text.size(), ' ') + text;
}

TEST(PictureFormat, AgreesWithTheFullDecimalExpansion) {
    std::mt19937_64 random(20261221);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> scale(-12, 12);
    std::uniform_int_distribution<long> halves(-400000, 400000);
    for (const char* picture : {"##", "###.##", "##.#", ".###", "#####.####"}) {
        for (int k = 0; k < 2000; ++k) {
            const double spread = std::ldexp(unit(random), scale(random));
            // Values on a grid of 1/2048: exact halves for every picture here.
            const double grid = std::ldexp(static_cast<double>(halves(random)), -11);
            for (double value : {spread, grid, std::nextafter(grid, 1e9), std::nextafter(grid, -1e9)})
                ASSERT_EQ(formatPicture(picture, value), pictureFromFullExpansion(picture, value))
                    << picture << " " << value;
        }
    }
    for (double value : {1e300, -1.7976931348623157e308, 4.9e-324, 123456789.125})
        EXPECT_EQ(formatPicture("###.##", value), pictureFromFullExpansion("###.##", value)) << value;
}

TEST(PlainFormat, ShortestFormWithLeadingSignPlaceAndTrailingBlank) {
    EXPECT_EQ(formatPlain(7.0), " 7 ");
    EXPECT_EQ(formatPlain(-3.0), "-3 ");
    EXPECT_EQ(formatPlain(5.5), " 5.5 ");
    EXPECT_EQ(formatPlain(0.5), " .5 ");
    EXPECT_EQ(formatPlain(0.0), " 0 ");
    EXPECT_EQ(numberText(5.0), " 5");
    EXPECT_EQ(numberText(-0.25), "-.25");
    EXPECT_EQ(numberText(1990.0), " 1990");
}

TEST(PlainFormat, SinglesShowSevenDigitsDoublesSixteen) {
    EXPECT_EQ(formatPlain(41.52f), " 41.52 ");
    EXPECT_EQ(formatPlain(static_cast<double>(41.52f)), " 41.52000045776367 ");
    EXPECT_EQ(formatPlain(0.1 + 0.2), " .3 ");
    EXPECT_EQ(numberText(-5.0f), "-5");
    EXPECT_EQ(numberText(0.0625), " .0625");
}

TEST(NumberText, ValueOfTextReadsTheLeadingNumber) {
    EXPECT_DOUBLE_EQ(valueOfText("2:45"), 2.0);
    EXPECT_DOUBLE_EQ(valueOfText("  12.17"), 12.17);
    EXPECT_DOUBLE_EQ(valueOfText("-1.5x"), -1.5);
    EXPECT_DOUBLE_EQ(valueOfText("02 SEP 1990"), 2.0);
    EXPECT_DOUBLE_EQ(valueOfText(".5"), 0.5);
    EXPECT_DOUBLE_EQ(valueOfText("abc"), 0.0);
    EXPECT_DOUBLE_EQ(valueOfText(""), 0.0);
    EXPECT_DOUBLE_EQ(valueOfText("1e2"), 100.0);
}

TEST(NumberText, IsNumberTextAcceptsWholeNumbersOnly) {
    for (const char* text : {"", "5", " -1.00 ", "+3", ".5", "5.", "1e3", "2D1"}) EXPECT_TRUE(isNumberText(text)) << text;
    for (const char* text : {"5a", "--1", ".", "x", "1 2", "1e", "2:45"}) EXPECT_FALSE(isNumberText(text)) << text;
}

}  // namespace
}  // namespace vimora
