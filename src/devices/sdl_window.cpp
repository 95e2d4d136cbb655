#include "devices/sdl_window.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <dlfcn.h>

#include <SDL.h>

#include "core/palette.h"
#include "devices/display_probe.h"
#include "devices/x_errors.h"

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

struct DesktopDrivers {
    std::string list;
    std::string problem;
    // The probes' connections, kept until SDL has made its own.
    std::vector<DisplayConnection> connections;
};

// The desktop video drivers of the displays named in the environment whose
// servers answer, in the order to try them; SDL is kept from others (a
// console framebuffer or a driver that shows nothing). With none, why not.
DesktopDrivers answeringDesktopDrivers() {
    DesktopDrivers drivers;
    auto consider = [&drivers](const std::string& driver, DisplayProbe probe) {
        if (probe.problem.empty()) {
            drivers.list += drivers.list.empty() ? driver : "," + driver;
            drivers.connections.push_back(std::move(probe.connection));
        } else if (drivers.problem.empty()) {
            drivers.problem = probe.problem;
        }
    };
    if (environmentNames("WAYLAND_DISPLAY")) {
        const char* runtimeFolder = std::getenv("XDG_RUNTIME_DIR");
        consider("wayland", probeWaylandDisplay(std::getenv("WAYLAND_DISPLAY"), runtimeFolder ? runtimeFolder : ""));
    }
    if (environmentNames("DISPLAY")) consider("x11", probeXDisplay(std::getenv("DISPLAY")));
    return drivers;
}

}  // namespace

// The SDL2 functions the window calls, looked up in the shared library when
// a window is opened, so that a program that never opens one neither loads
// SDL2 and the desktop libraries it pulls in, nor needs them installed.
struct SdlFunctions {
    decltype(&SDL_SetHint) setHint;
    decltype(&SDL_GetError) getError;
    decltype(&SDL_InitSubSystem) initSubSystem;
    decltype(&SDL_QuitSubSystem) quitSubSystem;
    decltype(&SDL_GetDesktopDisplayMode) getDesktopDisplayMode;
    decltype(&SDL_CreateWindow) createWindow;
    decltype(&SDL_DestroyWindow) destroyWindow;
    decltype(&SDL_RaiseWindow) raiseWindow;
    decltype(&SDL_CreateRenderer) createRenderer;
    decltype(&SDL_DestroyRenderer) destroyRenderer;
    decltype(&SDL_RenderSetLogicalSize) renderSetLogicalSize;
    decltype(&SDL_SetRenderDrawColor) setRenderDrawColor;
    decltype(&SDL_RenderClear) renderClear;
    decltype(&SDL_RenderCopy) renderCopy;
    decltype(&SDL_RenderPresent) renderPresent;
    decltype(&SDL_CreateTexture) createTexture;
    decltype(&SDL_DestroyTexture) destroyTexture;
    decltype(&SDL_UpdateTexture) updateTexture;
    decltype(&SDL_WaitEventTimeout) waitEventTimeout;
    decltype(&SDL_PollEvent) pollEvent;
};

namespace {

template <typename Function>
bool lookUp(void* library, const char* name, Function& function, std::string& problem) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (function == nullptr && problem.empty()) problem = std::string("the SDL2 library has no ") + name;
    return function != nullptr;
}

// Loads the library and its functions; empty when all are there, else why
// not. The library stays loaded to the end of the process: the desktop
// libraries it brings in are not made to be unloaded.
std::string loadSdl(const char* libraryName, SdlFunctions& sdl) {
    void* library = dlopen(libraryName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = dlerror();
        return std::string("the SDL2 library could not be loaded: ") + (reason != nullptr ? reason : libraryName);
    }
    std::string problem;
    lookUp(library, "SDL_SetHint", sdl.setHint, problem);
    lookUp(library, "SDL_GetError", sdl.getError, problem);
    lookUp(library, "SDL_InitSubSystem", sdl.initSubSystem, problem);
    lookUp(library, "SDL_QuitSubSystem", sdl.quitSubSystem, problem);
    lookUp(library, "SDL_GetDesktopDisplayMode", sdl.getDesktopDisplayMode, problem);
    lookUp(library, "SDL_CreateWindow", sdl.createWindow, problem);
    lookUp(library, "SDL_DestroyWindow", sdl.destroyWindow, problem);
    lookUp(library, "SDL_RaiseWindow", sdl.raiseWindow, problem);
    lookUp(library, "SDL_CreateRenderer", sdl.createRenderer, problem);
    lookUp(library, "SDL_DestroyRenderer", sdl.destroyRenderer, problem);
    lookUp(library, "SDL_RenderSetLogicalSize", sdl.renderSetLogicalSize, problem);
    lookUp(library, "SDL_SetRenderDrawColor", sdl.setRenderDrawColor, problem);
    lookUp(library, "SDL_RenderClear", sdl.renderClear, problem);
    lookUp(library, "SDL_RenderCopy", sdl.renderCopy, problem);
    lookUp(library, "SDL_RenderPresent", sdl.renderPresent, problem);
    lookUp(library, "SDL_CreateTexture", sdl.createTexture, problem);
    lookUp(library, "SDL_DestroyTexture", sdl.destroyTexture, problem);
    lookUp(library, "SDL_UpdateTexture", sdl.updateTexture, problem);
    lookUp(library, "SDL_WaitEventTimeout", sdl.waitEventTimeout, problem);
    lookUp(library, "SDL_PollEvent", sdl.pollEvent, problem);
    return problem;
}

}  // namespace

bool desktopDisplayNamed() { return environmentNames("WAYLAND_DISPLAY") || environmentNames("DISPLAY"); }

PictureWindow::PictureWindow(const std::string& title, int aspectWidth, int aspectHeight, const char* sdlLibrary)
    : sdl_(std::make_unique<SdlFunctions>()), aspectWidth_(aspectWidth), aspectHeight_(aspectHeight) {
    if (!desktopDisplayNamed()) {
        problem_ = "no display is named";
        return;
    }
    problem_ = loadSdl(sdlLibrary, *sdl_);
    if (!problem_.empty()) return;
    const DesktopDrivers drivers = answeringDesktopDrivers();
    if (drivers.list.empty()) {
        problem_ = drivers.problem;
        return;
    }
    if (drivers.list.find("x11") != std::string::npos) xErrors_ = std::make_unique<IgnoredXErrors>();
    const SdlFunctions& sdl = *sdl_;
    sdl.setHint(SDL_HINT_VIDEODRIVER, drivers.list.c_str());
    // The program's own handlers of Ctrl-C and SIGTERM stay in place.
    sdl.setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl.initSubSystem(SDL_INIT_VIDEO) != 0) {
        problem_ = sdl.getError();
        return;
    }
    videoStarted_ = true;
    int scale = largestScale;
    SDL_DisplayMode desktop;
    if (sdl.getDesktopDisplayMode(0, &desktop) == 0)
        while (scale > 1 && (scale * aspectWidth > desktop.w * desktopShare || scale * aspectHeight > desktop.h * desktopShare))
            --scale;
    sdl.setHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    window_ = sdl.createWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, scale * aspectWidth,
                               scale * aspectHeight, SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) {
        problem_ = sdl.getError();
        return;
    }
    renderer_ = sdl.createRenderer(window_, -1, 0);
    if (renderer_ == nullptr) {
        problem_ = sdl.getError();
        return;
    }
    sdl.renderSetLogicalSize(renderer_, aspectWidth, aspectHeight);
    sdl.raiseWindow(window_);
}

PictureWindow::~PictureWindow() {
    if (texture_ != nullptr) sdl_->destroyTexture(texture_);
    if (renderer_ != nullptr) sdl_->destroyRenderer(renderer_);
    if (window_ != nullptr) sdl_->destroyWindow(window_);
    if (videoStarted_) sdl_->quitSubSystem(SDL_INIT_VIDEO);
}

void PictureWindow::show(const GraphicsScreen& screen) {
    if (!isOpen() || screen.width() <= 0 || screen.height() <= 0) return;
    if (texture_ == nullptr || textureWidth_ != screen.width() || textureHeight_ != screen.height()) {
        if (texture_ != nullptr) sdl_->destroyTexture(texture_);
        texture_ = sdl_->createTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, screen.width(),
                                     screen.height());
        textureWidth_ = screen.width();
        textureHeight_ = screen.height();
    }
    if (texture_ == nullptr) return;
    std::vector<Uint32> argb(screen.pixels().size());
    for (std::size_t i = 0; i < argb.size(); ++i) argb[i] = 0xFF000000u | pcPalette[screen.pixels()[i] & 15];
    sdl_->updateTexture(texture_, nullptr, argb.data(), screen.width() * static_cast<int>(sizeof(Uint32)));
    redraw();
}

void PictureWindow::redraw() {
    sdl_->setRenderDrawColor(renderer_, 0, 0, 0, 255);
    sdl_->renderClear(renderer_);
    if (texture_ != nullptr) {
        const SDL_Rect area{0, 0, aspectWidth_, aspectHeight_};
        sdl_->renderCopy(renderer_, texture_, nullptr, &area);
    }
    sdl_->renderPresent(renderer_);
}

std::string PictureWindow::waitForKey(const std::function<std::optional<std::string>()>& terminalKey) {
    for (;;) {
        SDL_Event event;
        if (sdl_->waitEventTimeout(&event, static_cast<int>(eventWaitMilliseconds)) != 0) {
            do {
                if (event.type == SDL_QUIT) return "\x1b";
                if (event.type == SDL_WINDOWEVENT) {
                    if (event.window.event == SDL_WINDOWEVENT_CLOSE) return "\x1b";
                    redraw();
                }
                if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && !isModifierKey(event.key.keysym.sym))
                    return keyText(event.key.keysym);
            } while (sdl_->pollEvent(&event) != 0);
        }
        if (auto key = terminalKey()) return *key;
    }
}

}  // namespace vimora
