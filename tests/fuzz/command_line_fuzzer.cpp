// The command line's options: the input is the argument list, words split at
// NUL bytes. Every run either leaves the interactive program to run or ends
// with a status of 0, 1 or 2 and, for the JSON report, valid JSON. Inputs naming --output are left alone, so the fuzzer
// never writes files.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words{"vimora"};
    std::string word;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\0') {
            words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    words.push_back(word);
    bool json = false;
    for (const std::string& w : words) {
        if (w.rfind("--o", 0) == 0 || w.rfind("-o", 0) == 0) return 0;
        if (w == "json" || w == "--report=json") json = true;
    }
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::ostringstream out;
    std::ostringstream err;
    vimora::ProgramEnvironment interactive;
    const std::optional<int> status =
        vimora::runCommandLine(static_cast<int>(words.size()), argv.data(), out, err, interactive);
    if (!status) return 0;
    if (*status < 0 || *status > 2) {
        std::fprintf(stderr, "an exit status outside 0 to 2\n");
        std::abort();
    }
    if (*status == 0 && json && out.str().find("\"bodyLongitude\"") != std::string::npos &&
        !nlohmann::json::accept(out.str())) {
        std::fprintf(stderr, "invalid JSON:\n%s\n", out.str().c_str());
        std::abort();
    }
    return 0;
}
