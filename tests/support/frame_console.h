// A headless console that keeps the screen each time the device would be
// brought up to date (at key reads, mode changes and updates), so a test
// sees what a person saw and not only the last screen.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/headless_console.h"

namespace vimora::testing {

class FrameConsole : public HeadlessConsole {
public:
    using HeadlessConsole::HeadlessConsole;
    std::vector<std::string> frames;

    // Whether one frame showed both texts.
    bool anyFrameShows(const std::string& first, const std::string& second = {}) const {
        return std::any_of(frames.begin(), frames.end(), [&](const std::string& frame) {
            return frame.find(first) != std::string::npos && frame.find(second) != std::string::npos;
        });
    }

protected:
    void present() override { frames.push_back(text()); }
};

}  // namespace vimora::testing
