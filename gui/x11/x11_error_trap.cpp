#include "gui/x11/x11_error_trap.h"

#include <mutex>

namespace gui {

namespace {

// The handler state is process-wide because Xlib's is. Traps nest when two
// editors idle on different threads: only the outermost installs.
std::recursive_mutex trapLock;
int trapDepth = 0;
XErrorHandler previousHandler = nullptr;
constexpr int kMaxTrappedDisplays = 8;
Display* trappedDisplays[kMaxTrappedDisplays] = {};
bool errorFlags[kMaxTrappedDisplays] = {};

int slotOf(Display* display) {
    for (int i = 0; i < kMaxTrappedDisplays; ++i) {
        if (trappedDisplays[i] == display) return i;
    }
    return -1;
}

int trapHandler(Display* display, XErrorEvent* event) {
    const int slot = slotOf(display);
    if (slot >= 0) {
        errorFlags[slot] = true;
        return 0;
    }
    return previousHandler != nullptr ? previousHandler(display, event) : 0;
}

}  // namespace

X11ErrorTrap::X11ErrorTrap(Display* trapped) : display(trapped) {
    trapLock.lock();
    const int slot = slotOf(nullptr);
    if (slot >= 0) {
        trappedDisplays[slot] = display;
        errorFlags[slot] = false;
    }
    if (trapDepth++ == 0) previousHandler = XSetErrorHandler(trapHandler);
}

X11ErrorTrap::~X11ErrorTrap() {
    if (display != nullptr) {
        XSync(display, False);
        connectionClosed();
    }
    if (--trapDepth == 0) {
        // Someone may have installed a handler of their own meanwhile: keep it.
        const XErrorHandler current = XSetErrorHandler(previousHandler);
        if (current != trapHandler) XSetErrorHandler(current);
        previousHandler = nullptr;
    }
    trapLock.unlock();
}

void X11ErrorTrap::connectionClosed() {
    const int slot = slotOf(display);
    if (slot >= 0) trappedDisplays[slot] = nullptr;
    display = nullptr;
}

bool X11ErrorTrap::errorSeen() {
    if (display != nullptr) XSync(display, False);
    const int slot = slotOf(display);
    return slot >= 0 && errorFlags[slot];
}

}  // namespace gui
