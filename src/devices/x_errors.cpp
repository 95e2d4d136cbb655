#include "devices/x_errors.h"

#include <dlfcn.h>

#include <X11/Xlib.h>

namespace vimora {

namespace {

using SetHandler = XErrorHandler (*)(XErrorHandler);

int ignoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

IgnoredXErrors::IgnoredXErrors() : xlib_(dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL)) {
    if (xlib_ == nullptr) return;
    if (auto setHandler = reinterpret_cast<SetHandler>(dlsym(xlib_, "XSetErrorHandler")))
        previous_ = reinterpret_cast<void*>(setHandler(ignoreXError));
}

IgnoredXErrors::~IgnoredXErrors() {
    if (xlib_ == nullptr) return;
    if (auto setHandler = reinterpret_cast<SetHandler>(dlsym(xlib_, "XSetErrorHandler")))
        setHandler(reinterpret_cast<XErrorHandler>(previous_));
    dlclose(xlib_);
}

}  // namespace vimora
