#include "shell/report_channel.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/utf8.h"
#include "shell/number_format.h"

extern char** environ;

namespace vimora {

namespace {

// Runs a command without a shell, the text on its standard input. Returns an
// empty text on success, else what went wrong.
std::string feedCommand(const std::vector<std::string>& command, const std::string& text) {
    if (command.empty()) return "no print command is set";
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return std::strerror(errno);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[0]);
    if (spawned != 0) {
        close(pipeEnds[1]);
        return "the print spooler \"" + command[0] + "\" is not available (" + std::strerror(spawned) + ")";
    }
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(pipeEnds[1], text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    close(pipeEnds[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (written < text.size() || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the print spooler \"" + command[0] + "\" did not accept the report";
    return std::string();
}

}  // namespace

ReportChannel::ReportChannel(Console& console, std::vector<std::string> printerCommand)
    : console_(console), printerCommand_(std::move(printerCommand)) {}

ReportChannel::~ReportChannel() { close(); }

bool ReportChannel::open(const ChartState& state) {
    close();
    problem_.clear();
    column_ = 1;
    lineEnd_ = "\r\n";
    if (state.outputMode == "D") {
        auto file = std::make_unique<std::ofstream>(state.diskFileName, std::ios::binary | std::ios::trunc);
        if (!*file) {
            problem_ = "Cannot write the file " + state.diskFileName + ": " + std::strerror(errno);
            return false;
        }
        file_ = std::move(file);
        stream_ = file_.get();
        destination_ = Destination::file;
    } else if (state.outputMode == "P") {
        printerText_.clear();
        destination_ = Destination::printer;
    } else {
        destination_ = Destination::screen;
    }
    return true;
}

void ReportChannel::openStream(std::ostream& stream, std::string lineEnd) {
    close();
    problem_.clear();
    column_ = 1;
    stream_ = &stream;
    lineEnd_ = std::move(lineEnd);
    destination_ = Destination::stream;
}

bool ReportChannel::close() {
    bool ok = true;
    if (destination_ == Destination::file || destination_ == Destination::stream) {
        stream_->flush();
        if (!*stream_) {
            problem_ = "The report could not be written completely.";
            ok = false;
        }
        file_.reset();
        stream_ = nullptr;
    } else if (destination_ == Destination::printer) {
        const std::string failure = feedCommand(printerCommand_, printerText_);
        printerText_.clear();
        if (!failure.empty()) {
            problem_ = "The report was not printed: " + failure + ".";
            ok = false;
        }
    }
    destination_ = Destination::none;
    return ok;
}

void ReportChannel::write(std::string_view text) {
    switch (destination_) {
    case Destination::screen: console_.print(text); break;
    case Destination::file:
    case Destination::stream: *stream_ << text; break;
    case Destination::printer: printerText_.append(text); break;
    case Destination::none: break;
    }
    column_ += static_cast<int>(letterCount(text));
}

void ReportChannel::endLine() {
    if (destination_ == Destination::screen) console_.newLine();
    else if (destination_ == Destination::printer) printerText_ += "\r\n";
    else if (stream_ != nullptr) *stream_ << lineEnd_;
    column_ = 1;
}

int ReportChannel::column() const {
    return destination_ == Destination::screen ? console_.cursorColumn() : column_;
}

void ReportChannel::printText(std::string_view text, bool endOfLine) {
    write(text);
    if (endOfLine) endLine();
}

void ReportChannel::printNumber(double value, bool endOfLine) { printText(formatPlain(value), endOfLine); }

void ReportChannel::printNumber(float value, bool endOfLine) { printText(formatPlain(value), endOfLine); }

void ReportChannel::printUsing(std::string_view picture, double value, bool endOfLine) {
    printText(formatPicture(picture, value), endOfLine);
}

void ReportChannel::tab(int column) {
    const int current = this->column();
    if (current > column) {
        endLine();
        write(spaces(column - 1));
    } else {
        write(spaces(column - current));
    }
}

void openReportChannel(ChartState& state, ReportChannel& channel) {
    state.outputMode = "S";
    channel.open(state);
}

std::string spaces(int count) { return std::string(static_cast<std::size_t>(count > 0 ? count : 0), ' '); }

}  // namespace vimora
