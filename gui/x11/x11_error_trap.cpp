#include "gui/x11/x11_error_trap.h"

namespace gui {

X11ErrorTrap::X11ErrorTrap(Display* trapped) : display(trapped), catcher(trapped) {}

X11ErrorTrap::~X11ErrorTrap() {
    if (display != nullptr) XSync(display, False);
}

void X11ErrorTrap::connectionClosed() {
    catcher.connectionClosed();
    display = nullptr;
}

bool X11ErrorTrap::errorSeen() {
    if (display != nullptr) XSync(display, False);
    return catcher.errorSeen();
}

}  // namespace gui
