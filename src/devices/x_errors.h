// Keeping X protocol errors from ending the program.
#pragma once

namespace vimora {

// While it lives, Xlib's default error handler, which prints the error and
// exits, is replaced with one that ignores it: a request of the picture
// window that fails (its window destroyed by another client, say) costs at
// most the picture, and the keys at the terminal still answer. Made before
// SDL starts its X11 driver, which keeps the handler it finds as the one to
// put back and calls it behind its own.
class IgnoredXErrors {
public:
    IgnoredXErrors();
    ~IgnoredXErrors();
    IgnoredXErrors(const IgnoredXErrors&) = delete;
    IgnoredXErrors& operator=(const IgnoredXErrors&) = delete;

private:
    void* xlib_ = nullptr;
    void* previous_ = nullptr;
};

}  // namespace vimora
