#include "devices/sdl_window.h"

#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace vimora {
namespace {

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnvironment() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PictureWindow, MissingSdlLibraryGivesNoWindowAndSaysWhy) {
    const ScopedEnvironment display("DISPLAY", ":0");
    const PictureWindow window("test", 4, 3, "libvimora-no-such-sdl.so.0");
    EXPECT_FALSE(window.isOpen());
    EXPECT_NE(window.problem().find("the SDL2 library could not be loaded"), std::string::npos) << window.problem();
    EXPECT_NE(window.problem().find("libvimora-no-such-sdl.so.0"), std::string::npos) << window.problem();
}

TEST(PictureWindow, NoDisplayNamedLoadsNothing) {
    const ScopedEnvironment display("DISPLAY", "");
    const ScopedEnvironment wayland("WAYLAND_DISPLAY", "");
    const PictureWindow window("test", 4, 3, "libvimora-no-such-sdl.so.0");
    EXPECT_FALSE(window.isOpen());
    EXPECT_EQ(window.problem(), "no display is named");
}

}  // namespace
}  // namespace vimora
