// The report channel: every report line goes through it, to the screen ("S"),
// a disk file ("D", lines ended by CR LF) or the printer ("P": the whole text
// handed to the printer sink when the channel closes).
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "core/chart_state.h"
#include "core/console.h"

namespace vimora {

// Takes the whole text of a printed report; returns an empty text when the
// printer took it, else what went wrong. The program connects the system's
// print spooler; a channel without a sink reports that no printer is there.
using PrinterSink = std::function<std::string(const std::string& text)>;

class ReportChannel {
public:
    explicit ReportChannel(Console& console, PrinterSink printer = {});
    ~ReportChannel();
    ReportChannel(const ReportChannel&) = delete;
    ReportChannel& operator=(const ReportChannel&) = delete;

    // Opens the channel for state.outputMode ("S", "D" with state.diskFileName,
    // or "P"). Returns false, with a message in lastProblem(), when a disk
    // file cannot be opened; the channel then writes nowhere.
    bool open(const ChartState& state);
    // Opens the channel on a stream with the given line end (used for
    // standard output); reports see the disk destination.
    void openStream(std::ostream& stream, std::string lineEnd);
    // Finishes the output: flushes and closes a disk file, hands printer text
    // to the spooler. Returns false, with a message in lastProblem(), when that
    // failed. Closing a closed channel does nothing.
    bool close();
    bool isOpen() const { return destination_ != Destination::none; }
    const std::string& lastProblem() const { return problem_; }

    void printText(std::string_view text, bool endOfLine = true);
    void printNumber(double value, bool endOfLine = true);
    void printNumber(float value, bool endOfLine = true);
    void printUsing(std::string_view picture, double value, bool endOfLine = true);
    // Moves to a column of the current line with blanks; past it, to that
    // column of the next line.
    void tab(int column);
    void endLine();
    // Column (from 1) at which the next letter goes.
    int column() const;

    Console& console() { return console_; }

private:
    enum class Destination { none, screen, file, stream, printer };

    void write(std::string_view text);

    Console& console_;
    PrinterSink printer_;
    Destination destination_ = Destination::none;
    std::unique_ptr<std::ostream> file_;
    std::ostream* stream_ = nullptr;
    std::string lineEnd_ = "\r\n";
    std::string printerText_;
    int column_ = 1;
    std::string problem_;
};

// Sets the screen destination and opens the channel on it.
void openReportChannel(ChartState& state, ReportChannel& channel);

// Spaces: n blanks.
std::string spaces(int count);

}  // namespace vimora
