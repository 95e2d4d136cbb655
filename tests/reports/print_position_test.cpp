#include "reports/report_common.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/headless_console.h"

namespace vimora {
namespace {

TEST(PrintPosition, WritesNineCharactersWithoutEndingTheLine) {
    ChartState state;
    initChartState(state);
    std::ostringstream out;
    HeadlessConsole console;
    ReportChannel channel(console);
    channel.openStream(out, "\n");
    printPosition(state, channel, 5.05);
    printPosition(state, channel, 134 + 32.0 / 60);
    EXPECT_EQ(out.str(), " 5 ARI  314 LEO 32");
    EXPECT_EQ(channel.column(), 19);
}

}  // namespace
}  // namespace vimora
