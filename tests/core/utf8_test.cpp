#include "core/utf8.h"

#include <gtest/gtest.h>

namespace vimora {
namespace {

TEST(WrapAtBlanks, BreaksBetweenWordsAndOnlyInsideAWordTooLongForALine) {
    struct Case {
        std::string text;
        std::size_t width;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"", 10, {}},
        {"short", 10, {"short"}},
        {"exactly ten", 11, {"exactly ten"}},
        {"one two three", 7, {"one two", "three"}},
        {"one  two", 4, {"one", "two"}},
        {"a file/name/longer/than/a/line.", 10, {"a", "file/name/", "longer/tha", "n/a/line."}},
        {"Zürich ist schön", 11, {"Zürich ist", "schön"}},
    };
    for (const Case& c : cases) EXPECT_EQ(wrapAtBlanks(c.text, c.width), c.lines) << c.text;
}

}  // namespace
}  // namespace vimora
