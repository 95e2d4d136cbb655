#include "devices/printer_spooler.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace vimora {
namespace {

TEST(PrinterSpooler, TextGoesToTheCommandsStandardInput) {
    const testing::TempDir dir;
    EXPECT_EQ(feedPrintSpooler({"sh", "-c", "cat > \"$0\"", dir.file("printed")}, "LINE\r\n"), "");
    EXPECT_EQ(dir.read("printed"), "LINE\r\n");
}

TEST(PrinterSpooler, MissingOrFailingSpoolerIsReported) {
    EXPECT_NE(feedPrintSpooler({"vimora-no-such-spooler"}, "LINE").find("not available"), std::string::npos);
    EXPECT_NE(feedPrintSpooler({"false"}, "LINE").find("did not accept"), std::string::npos);
}

// A spooler that closes its input unread and then exits 0. The report is
// larger than a pipe holds, so the writer is still writing when the reader
// goes: the write fails with EPIPE every time, which is a report not taken,
// whatever the spooler's exit status says.
TEST(PrinterSpooler, SpoolerThatClosesItsInputDidNotTakeTheReport) {
    const std::string report(4 << 20, 'x');
    EXPECT_NE(feedPrintSpooler({"sh", "-c", "exec 0<&-; exit 0"}, report).find("did not accept"), std::string::npos);
}

}  // namespace
}  // namespace vimora
