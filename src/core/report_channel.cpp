#include "core/report_channel.h"

#include "core/file_replace.h"
#include "core/number_format.h"
#include "core/utf8.h"

namespace vimora {

namespace {

std::string fileProblem(const std::string& path, const std::string& reason) {
    return "The file " + path + " could not be written: " + reason + ".";
}

}  // namespace

ReportChannel::ReportChannel(Console& console, PrinterSink printer)
    : console_(console), printer_(std::move(printer)) {}

ReportChannel::~ReportChannel() { close(); }

std::string outputDestinationCode(OutputDestination destination) {
    switch (destination) {
    case OutputDestination::screen: return "S";
    case OutputDestination::disk: return "D";
    case OutputDestination::printer: return "P";
    case OutputDestination::none: break;
    }
    return std::string();
}

bool ReportChannel::open(OutputDestination destination, const std::string& diskFileName) {
    close();
    problem_.clear();
    column_ = 1;
    lineEnd_ = "\r\n";
    if (destination == OutputDestination::disk) {
        if (const std::optional<std::string> refusal = fileWriteRefusal(diskFileName)) {
            problem_ = fileProblem(diskFileName, *refusal);
            return false;
        }
        filePath_ = diskFileName;
        fileText_.clear();
    } else if (destination == OutputDestination::printer) {
        printerText_.clear();
    }
    destination_ = destination;
    return true;
}

void ReportChannel::openStream(std::ostream& stream, std::string lineEnd) {
    close();
    problem_.clear();
    column_ = 1;
    stream_ = &stream;
    lineEnd_ = std::move(lineEnd);
    destination_ = OutputDestination::disk;
}

bool ReportChannel::close() {
    bool ok = true;
    if (destination_ == OutputDestination::disk && stream_ == nullptr) {
        if (const std::optional<std::string> reason = replaceFileContent(filePath_, fileText_)) {
            problem_ = fileProblem(filePath_, *reason);
            ok = false;
        }
        fileText_.clear();
    } else if (destination_ == OutputDestination::disk) {
        stream_->flush();
        if (!*stream_) {
            problem_ = "The report could not be written completely.";
            ok = false;
        }
        stream_ = nullptr;
    } else if (destination_ == OutputDestination::printer) {
        // The sink may throw (a stop signal while the spooler is awaited):
        // the channel is closed before it is called.
        destination_ = OutputDestination::none;
        const std::string text = std::move(printerText_);
        printerText_.clear();
        const std::string failure = printer_ ? printer_(text) : "no printer is connected";
        if (!failure.empty()) {
            problem_ = "The report was not printed: " + failure + ".";
            ok = false;
        }
    }
    destination_ = OutputDestination::none;
    return ok;
}

void ReportChannel::write(std::string_view text) {
    switch (destination_) {
    case OutputDestination::screen: console_.print(text); break;
    case OutputDestination::disk:
        if (stream_ != nullptr) *stream_ << text;
        else fileText_.append(text);
        break;
    case OutputDestination::printer: printerText_.append(text); break;
    case OutputDestination::none: break;
    }
    column_ += static_cast<int>(displayWidth(text));
}

void ReportChannel::endLine() {
    if (destination_ == OutputDestination::screen) console_.newLine();
    else if (destination_ == OutputDestination::printer) printerText_ += "\r\n";
    else if (stream_ != nullptr) *stream_ << lineEnd_;
    else if (destination_ == OutputDestination::disk) fileText_ += lineEnd_;
    column_ = 1;
}

int ReportChannel::column() const {
    return destination_ == OutputDestination::screen ? console_.cursorColumn() : column_;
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

void openReportChannel(ReportChannel& channel) { channel.open(OutputDestination::screen); }

std::string spaces(int count) { return std::string(static_cast<std::size_t>(count > 0 ? count : 0), ' '); }

}  // namespace vimora
