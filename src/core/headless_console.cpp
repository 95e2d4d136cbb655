#include "core/headless_console.h"

#include "core/utf8.h"

namespace vimora {

HeadlessConsole::HeadlessConsole(std::vector<std::string> script) : script_(script.begin(), script.end()) {}

void HeadlessConsole::press(const std::vector<std::string>& keys) { script_.insert(script_.end(), keys.begin(), keys.end()); }

void HeadlessConsole::press(const std::string& key) { script_.push_back(key); }

void HeadlessConsole::type(std::string_view text) { press(typed(text)); }

std::vector<std::string> HeadlessConsole::typed(std::string_view text) {
    std::vector<std::string> keys = splitLetters(text);
    keys.push_back(keys::enter);
    return keys;
}

std::string HeadlessConsole::rowText(int row) const {
    std::string text = screen().rowText(row);
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

std::string HeadlessConsole::text() const {
    std::string all;
    for (int row = 1; row <= screen().rows(); ++row) all += rowText(row) + "\n";
    return all;
}

int HeadlessConsole::colourAt(int row, int column) const { return screen().cell(row, column).foreground; }

std::pair<int, int> HeadlessConsole::find(std::string_view text) const {
    for (int row = 1; row <= screen().rows(); ++row) {
        std::string joined;
        std::vector<int> columnOfByte;
        for (int column = 1; column <= TextScreen::columns; ++column) {
            const std::string_view letter = screen().cell(row, column).letter.view();
            columnOfByte.insert(columnOfByte.end(), letter.size(), column);
            joined += letter;
        }
        const std::size_t at = joined.find(text);
        if (at != std::string::npos) return {row, columnOfByte[at]};
    }
    return {0, 0};
}

std::string HeadlessConsole::showPicture() {
    ++picturesShown_;
    return readKey();
}

int HeadlessConsole::runOutside(const std::vector<std::string>& command, std::string_view notice) {
    commandsRun_.push_back(command);
    outsideNotices_.emplace_back(notice);
    return outsideStatus_;
}

void HeadlessConsole::reportProblem(std::string_view text) { problems_.emplace_back(text); }

void HeadlessConsole::checkStop() {
    if (stopRequested_) throw InputClosed{"stopped by a signal"};
}

std::optional<std::string> HeadlessConsole::fetchKey(bool wait) {
    (void)wait;
    if (script_.empty()) throw InputClosed{"end of the key script"};
    std::string key = script_.front();
    script_.pop_front();
    return key;
}

}  // namespace vimora
