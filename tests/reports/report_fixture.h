// Shared pieces of the report tests: a console that keeps what the screen
// showed at every key wait, and a report written to a text as on disk.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "core/chart_state.h"
#include "core/headless_console.h"
#include "core/report_channel.h"
#include "scoring/settings.h"

namespace vimora::testing {

// Screen shown while the report waited for a key.
struct WaitScreen {
    std::string text;
    int rows;
};

class RecordingConsole : public HeadlessConsole {
public:
    explicit RecordingConsole(int keys = 20) : HeadlessConsole(std::vector<std::string>(std::size_t(keys), "x")) {}
    std::vector<WaitScreen> waits;

protected:
    std::optional<std::string> fetchKey(bool wait) override {
        waits.push_back({text(), textRows()});
        return HeadlessConsole::fetchKey(wait);
    }
};

inline void initReportState(ChartState& state) {
    initChartState(state);
    loadDefaultSettings(state);
}

// Writes a report with destination "D" to a text with CR LF line ends.
template <typename Report>
std::string reportOnDisk(ChartState& state, HeadlessConsole& console, Report report) {
    std::ostringstream out;
    ReportChannel channel(console);
    channel.openStream(out, "\r\n");
    report(state, channel);
    channel.close();
    return out.str();
}

// Splits a text at CR LF; a final line without CR LF is kept as a line.
inline std::vector<std::string> diskLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

}  // namespace vimora::testing
