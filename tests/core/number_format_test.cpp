#include "core/number_format.h"

#include <gtest/gtest.h>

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
