// The whole road from a names-file record to the reports: the input is the
// names file, its first record is chosen on the entry form and accepted,
// the chart is computed and the natal data, aspect and Vimora reports are
// written. Every number of the chart state is finite, the sanitizers see no
// undefined behaviour, and no report line is wider than 80 columns. A record
// whose values the form asks for again ends the keys: that input is done.
#include <stdlib.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/chart_json.h"
#include "app/program.h"
#include "core/headless_console.h"
#include "core/report_channel.h"
#include "core/utf8.h"
#include "entry/entry_form.h"
#include "entry/names_file.h"
#include "reports/reports.h"
#include "scoring/settings.h"

namespace {

std::filesystem::path workDirectory;

void removeWorkDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(workDirectory, ignored);
}

void fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

void checkFinite(const nlohmann::ordered_json& value, const std::string& where) {
    if (value.is_null()) fail("no value at " + where);
    if (value.is_number_float() && !std::isfinite(value.get<double>())) fail("a value that is not finite at " + where);
    if (value.is_structured())
        for (auto item = value.begin(); item != value.end(); ++item)
            checkFinite(*item, where + "/" + (value.is_object() ? item.key() : "[]"));
}

template <typename Report>
void checkReport(const char* name, vimora::ChartState& state, Report report) {
    vimora::HeadlessConsole console;
    std::ostringstream out;
    vimora::ReportChannel channel(console);
    channel.openStream(out, "\n");
    report(state, channel);
    channel.close();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\f') line.pop_back();
        if (vimora::letterCount(line) > 80) fail(std::string(name) + " report line over 80 columns: " + line);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vimora-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) fail("no temporary directory: " + pattern);
    workDirectory = pattern;
    std::atexit(removeWorkDirectory);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vimora;
    const std::string namesPath = (workDirectory / namesFileName).string();
    std::ofstream(namesPath, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    ChartState state;
    initChartState(state);
    loadDefaultSettings(state);
    HeadlessConsole form;
    form.type("");
    form.type("1");
    form.press(keys::enter);
    try {
        runEntryForm(state, form, namesPath);
    } catch (const InputClosed&) {
        return 0;
    }
    HeadlessConsole listing;
    runChartComputation(state, listing);
    checkFinite(chartStateToJson(state), "");
    checkReport("natal", state, printNatalReport);
    checkReport("aspect", state, printAspectTable);
    checkReport("vimora", state, printVimoraReport);
    return 0;
}
