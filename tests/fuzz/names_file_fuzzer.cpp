// The names-file reader on any text, and the record writer read back: every
// record the reader gives, written as the form saves it, reads back as the
// same record, the whole file's records in the same order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/chart_state.h"
#include "entry/names_file.h"

namespace {

void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vimora;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const NamesContent content = parseNamesText(text, namesCapacityBound);
    if (content.records.size() > std::size_t(namesCapacityBound)) fail("more records than asked for", "");

    std::string written;
    for (const NamesRecord& record : content.records) {
        for (const std::string& field : record)
            if (field.size() > 4 * namesFieldLetters) fail("a field past its letter limit", field);
        const std::string line = namesRecordLine(record);
        if (line.find_first_of("\r\n") != std::string::npos) fail("a record line with a line end", line);
        written += line + "\n";
    }
    const NamesContent back = parseNamesText(written, namesCapacityBound);
    if (back.records != content.records) fail("the written records read back otherwise", written);
    if (back.endedInsideRecord) fail("the written records end inside a record", written);
    return 0;
}
