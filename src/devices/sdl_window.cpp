#include "devices/sdl_window.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <SDL.h>

#include "core/palette.h"

namespace vimora {

namespace {

constexpr Uint32 eventWaitMilliseconds = 30;
// The window takes the largest whole multiple of the picture shape's base
// that fits into this share of the desktop, two times at most.
constexpr double desktopShare = 0.9;
constexpr int largestScale = 2;

bool isModifierKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_LSHIFT: case SDLK_RSHIFT: case SDLK_LCTRL: case SDLK_RCTRL: case SDLK_LALT: case SDLK_RALT:
    case SDLK_LGUI: case SDLK_RGUI: case SDLK_CAPSLOCK: case SDLK_NUMLOCKCLEAR: case SDLK_SCROLLLOCK:
    case SDLK_MODE:
        return true;
    default:
        return false;
    }
}

std::string keyText(const SDL_Keysym& key) {
    if (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) return "\r";
    if (key.sym == SDLK_ESCAPE) return "\x1b";
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) {
        const bool capital = ((key.mod & KMOD_SHIFT) != 0) != ((key.mod & KMOD_CAPS) != 0);
        return std::string(1, static_cast<char>((capital ? 'A' : 'a') + (key.sym - SDLK_a)));
    }
    if (key.sym >= 32 && key.sym < 127) return std::string(1, static_cast<char>(key.sym));
    return " ";
}

bool environmentNames(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// The desktop video drivers of the displays named in the environment, in
// the order to try them; SDL is kept from others (a console framebuffer or
// a driver that shows nothing).
std::string desktopDrivers() {
    std::string drivers;
    if (environmentNames("WAYLAND_DISPLAY")) drivers = "wayland";
    if (environmentNames("DISPLAY")) drivers += drivers.empty() ? "x11" : ",x11";
    return drivers;
}

}  // namespace

bool desktopDisplayNamed() { return !desktopDrivers().empty(); }

PictureWindow::PictureWindow(const std::string& title, int aspectWidth, int aspectHeight)
    : aspectWidth_(aspectWidth), aspectHeight_(aspectHeight) {
    const std::string drivers = desktopDrivers();
    if (drivers.empty()) {
        problem_ = "no display is named";
        return;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    // The program's own handlers of Ctrl-C and SIGTERM stay in place.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        problem_ = SDL_GetError();
        return;
    }
    videoStarted_ = true;
    int scale = largestScale;
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0)
        while (scale > 1 && (scale * aspectWidth > desktop.w * desktopShare || scale * aspectHeight > desktop.h * desktopShare))
            --scale;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, scale * aspectWidth,
                               scale * aspectHeight, SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) {
        problem_ = SDL_GetError();
        return;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) {
        problem_ = SDL_GetError();
        return;
    }
    SDL_RenderSetLogicalSize(renderer_, aspectWidth, aspectHeight);
    SDL_RaiseWindow(window_);
}

PictureWindow::~PictureWindow() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void PictureWindow::show(const GraphicsScreen& screen) {
    if (!isOpen() || screen.width() <= 0 || screen.height() <= 0) return;
    if (texture_ == nullptr || textureWidth_ != screen.width() || textureHeight_ != screen.height()) {
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, screen.width(),
                                     screen.height());
        textureWidth_ = screen.width();
        textureHeight_ = screen.height();
    }
    if (texture_ == nullptr) return;
    std::vector<Uint32> argb(screen.pixels().size());
    for (std::size_t i = 0; i < argb.size(); ++i) argb[i] = 0xFF000000u | pcPalette[screen.pixels()[i] & 15];
    SDL_UpdateTexture(texture_, nullptr, argb.data(), screen.width() * static_cast<int>(sizeof(Uint32)));
    redraw();
}

void PictureWindow::redraw() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (texture_ != nullptr) {
        const SDL_Rect area{0, 0, aspectWidth_, aspectHeight_};
        SDL_RenderCopy(renderer_, texture_, nullptr, &area);
    }
    SDL_RenderPresent(renderer_);
}

std::string PictureWindow::waitForKey(const std::function<std::optional<std::string>()>& terminalKey) {
    for (;;) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(eventWaitMilliseconds)) != 0) {
            do {
                if (event.type == SDL_QUIT) return "\x1b";
                if (event.type == SDL_WINDOWEVENT) {
                    if (event.window.event == SDL_WINDOWEVENT_CLOSE) return "\x1b";
                    redraw();
                }
                if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && !isModifierKey(event.key.keysym.sym))
                    return keyText(event.key.keysym);
            } while (SDL_PollEvent(&event) != 0);
        }
        if (auto key = terminalKey()) return *key;
    }
}

}  // namespace vimora
