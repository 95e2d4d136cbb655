#include "devices/printer_spooler.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <unistd.h>

namespace vimora {
namespace {

// A spooler may exit before it has read the report; the program ignores
// SIGPIPE for that, and so must the test.
const bool brokenPipesIgnored = [] {
    std::signal(SIGPIPE, SIG_IGN);
    return true;
}();

TEST(PrinterSpooler, TextGoesToTheCommandsStandardInput) {
    const auto path = std::filesystem::temp_directory_path() / ("vimora_printer" + std::to_string(::getpid()));
    EXPECT_EQ(feedPrintSpooler({"sh", "-c", "cat > \"$0\"", path.string()}, "LINE\r\n"), "");
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "LINE\r\n");
    std::filesystem::remove(path);
}

TEST(PrinterSpooler, MissingOrFailingSpoolerIsReported) {
    EXPECT_NE(feedPrintSpooler({"vimora-no-such-spooler"}, "LINE").find("not available"), std::string::npos);
    EXPECT_NE(feedPrintSpooler({"false"}, "LINE").find("did not accept"), std::string::npos);
}

}  // namespace
}  // namespace vimora
