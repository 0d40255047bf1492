// Xlib's error handlers are process-wide: installing one replaces whatever
// the host had, and one left behind pointing into this library would crash
// the host once the library is unloaded. This is their one owner here.
// Code that talks to an X server on a connection of its own catches that
// connection's errors for as long as it needs; errors on every other
// connection go on to the handlers that were installed before. Catchers
// nest and overlap in any order, on any thread: the first one installs our
// handlers and the last one puts back those it found.
#pragma once

#include <X11/Xlib.h>

namespace platform::posix {

class X11ErrorCatcher {
public:
    enum class IoErrors {
        passOn,  // a lost connection goes to the handler before (Xlib's ends the process)
        ignore,  // a lost connection returns to Xlib, for callers with an exit handler of their own
    };

    // Protocol errors on display are recorded instead of reaching the handler
    // before; once the catcher is gone, they reach it again.
    explicit X11ErrorCatcher(Display* display, IoErrors ioErrors = IoErrors::passOn);
    // The last catcher out puts back the handlers found by the first one in,
    // unless someone installed handlers of their own meanwhile: those stay.
    ~X11ErrorCatcher();
    X11ErrorCatcher(const X11ErrorCatcher&) = delete;
    X11ErrorCatcher& operator=(const X11ErrorCatcher&) = delete;

    // Whether a protocol error on the connection arrived since the catcher was made.
    bool errorSeen() const;
    // The connection was closed: another one opened at the same address is
    // not caught.
    void connectionClosed();

private:
    int slot;
};

}  // namespace platform::posix
