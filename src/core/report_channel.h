// The report channel: every report line goes through it, to the screen ("S"),
// a disk file ("D", lines ended by CR LF, the whole text written when the
// channel closes, by the rules of replaceFileContent) or the printer ("P":
// the whole text handed to the printer sink when the channel closes).
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "core/chart_state.h"
#include "core/console.h"

namespace vimora {

// Where reports go. Stored and printed as the one-letter codes "S", "D" and
// "P" (outputDestinationCode); a closed channel goes nowhere.
enum class OutputDestination { none, screen, disk, printer };
std::string outputDestinationCode(OutputDestination destination);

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

    // Opens the channel for a destination; a disk file is created or replaced
    // at diskFileName when the channel closes. Returns false, with a message
    // in lastProblem(), when that file may not be written (see
    // fileWriteRefusal); the channel then writes nowhere.
    bool open(OutputDestination destination, const std::string& diskFileName = {});
    // Opens the channel on a stream with the given line end (used for
    // standard output); reports see the disk destination.
    void openStream(std::ostream& stream, std::string lineEnd);
    // The destination of the open channel; none when closed.
    OutputDestination destination() const { return destination_; }
    bool onScreen() const { return destination_ == OutputDestination::screen; }
    // Finishes the output: writes the disk file, hands printer text to the
    // spooler. Returns false, with a message in lastProblem(), when that
    // failed. Closing a closed channel does nothing.
    bool close();
    bool isOpen() const { return destination_ != OutputDestination::none; }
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
    void write(std::string_view text);

    Console& console_;
    PrinterSink printer_;
    OutputDestination destination_ = OutputDestination::none;
    std::string filePath_;                // the disk file, when not on a stream
    std::string fileText_;                // what the disk file will hold
    std::ostream* stream_ = nullptr;      // the stream, if the channel is on one
    std::string lineEnd_ = "\r\n";
    std::string printerText_;
    int column_ = 1;
    std::string problem_;
};

// Opens the channel on the screen, a device that is always there.
void openReportChannel(ReportChannel& channel);

// Spaces: n blanks.
std::string spaces(int count);

}  // namespace vimora
