// A desktop window that shows the graphics screen, through SDL2, which is
// loaded when the first window is opened.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/graphics_screen.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace vimora {

struct SdlFunctions;
class IgnoredXErrors;

// Whether a desktop display is named in the environment (X11 or Wayland).
bool desktopDisplayNamed();

class PictureWindow {
public:
    // Opens a window whose picture area has the shape aspectWidth by
    // aspectHeight; isOpen() tells whether SDL could give one (a missing
    // SDL2 library is one more reason it could not).
    PictureWindow(const std::string& title, int aspectWidth, int aspectHeight,
                  const char* sdlLibrary = "libSDL2-2.0.so.0");
    ~PictureWindow();
    PictureWindow(const PictureWindow&) = delete;
    PictureWindow& operator=(const PictureWindow&) = delete;

    bool isOpen() const { return renderer_ != nullptr; }
    // Why the window could not be opened.
    const std::string& problem() const { return problem_; }

    // Shows the screen stretched over the picture area.
    void show(const GraphicsScreen& screen);
    // Waits for a key pressed in the window, or one that terminalKey gives
    // (it is polled and returns nothing while no key is there). Closing the
    // window counts as the Escape key.
    std::string waitForKey(const std::function<std::optional<std::string>()>& terminalKey);

private:
    void redraw();

    std::unique_ptr<SdlFunctions> sdl_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    int aspectWidth_;
    int aspectHeight_;
    bool videoStarted_ = false;
    std::string problem_;
    std::unique_ptr<IgnoredXErrors> xErrors_;
};

}  // namespace vimora
