// The headless console: the screen model with no device behind it. Keys come
// from a script, the screen is read back as text and colours. The command
// line draws its reports and pictures on it, the tests drive the program
// through it. When the script runs out, key reads throw InputClosed, as the
// terminal does at the end of its input.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/console.h"

namespace vimora {

class HeadlessConsole : public Console {
public:
    explicit HeadlessConsole(std::vector<std::string> script = {});

    // Appends keys to the script.
    void press(const std::vector<std::string>& keys);
    void press(const std::string& key);
    // Appends the letters of a text, then Enter.
    void type(std::string_view text);

    // The letters of a row without trailing blanks.
    std::string rowText(int row) const;
    // The whole screen, one trimmed row a line.
    std::string text() const;
    int colourAt(int row, int column) const;
    // Row and column (from 1) of the first occurrence of a text; {0, 0} if none.
    std::pair<int, int> find(std::string_view text) const;

    int beeps() const { return beeps_; }
    int picturesShown() const { return picturesShown_; }
    const std::vector<std::vector<std::string>>& commandsRun() const { return commandsRun_; }
    const std::vector<std::string>& problems() const { return problems_; }
    void setDeviceRows(int rows) { deviceRows_ = rows; }
    void setOutsideStatus(int status) { outsideStatus_ = status; }

    int deviceRows() const override { return deviceRows_; }
    std::string showPicture() override;
    int runOutside(const std::vector<std::string>& command, std::string_view notice) override;
    const std::vector<std::string>& outsideNotices() const { return outsideNotices_; }
    void reportProblem(std::string_view text) override;
    void checkStop() override;
    // Makes the next checkStop throw, as a stop signal does on the terminal.
    void requestStop() { stopRequested_ = true; }

    static std::vector<std::string> typed(std::string_view text);

protected:
    std::optional<std::string> fetchKey(bool wait) override;
    void ringBell() override { ++beeps_; }
    void present() override {}

private:
    std::deque<std::string> script_;
    int beeps_ = 0;
    bool stopRequested_ = false;
    int picturesShown_ = 0;
    int deviceRows_ = 60;
    int outsideStatus_ = 0;
    std::vector<std::vector<std::string>> commandsRun_;
    std::vector<std::string> outsideNotices_;
    std::vector<std::string> problems_;
};

}  // namespace vimora
