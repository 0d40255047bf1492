// Keeps X errors on our own connection from reaching Xlib's default handler,
// which would end the host's process (a host may destroy its window before
// ours). Set only around our own calls; the process-wide handler itself
// belongs to platform/posix/x11_error_handler.h, which puts back the one it
// found once the last trap or error box is done.
#pragma once

#include <X11/Xlib.h>

#include "platform/posix/x11_error_handler.h"

namespace gui {

class X11ErrorTrap {
public:
    // Errors on display are swallowed; errors on other connections go on to
    // the handler installed before.
    explicit X11ErrorTrap(Display* display);
    // Waits for the server's answers to our requests, then stops catching.
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Whether an error on our connection arrived since the trap was set.
    bool errorSeen();
    // The connection was closed inside the trap: nothing more to wait for.
    void connectionClosed();

private:
    Display* display;
    platform::posix::X11ErrorCatcher catcher;
};

}  // namespace gui
