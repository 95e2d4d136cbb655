#include <cstdio>
#include <cstdlib>

#include "platform/terminal_console.h"
#include "shell/program.h"

int main() {
    using namespace vimora;
    installTerminalSignalHandlers();
    ProgramEnvironment environment;
    if (const char* shell = std::getenv("SHELL"); shell != nullptr && *shell != '\0') environment.shellCommand = {shell};
    ChartState state;
    try {
        TerminalConsole console;
        try {
            runProgram(state, console, environment);
        } catch (const InputClosed&) {
        }
        console.restore();
    } catch (const InputClosed& failure) {
        std::fprintf(stderr, "vimora: %s\n", failure.reason.c_str());
        return 1;
    }
    return 0;
}
