#include "platform/posix/x11_error_handler.h"

#include <atomic>
#include <mutex>

namespace platform::posix {

namespace {

// The connections being caught. Xlib calls the handlers on whatever thread
// met the error, maybe while a catcher comes or goes on another: they read
// only atomics.
constexpr int kMaxCaught = 16;

struct CaughtConnection {
    std::atomic<Display*> display{nullptr};
    std::atomic<bool> errorSeen{false};
    std::atomic<bool> ignoreIoErrors{false};
};

CaughtConnection caught[kMaxCaught];

// A process-wide handler of Xlib's, borrowed while any catcher lives.
template <typename Handler>
class BorrowedHandler {
public:
    using Setter = Handler (*)(Handler);

    constexpr BorrowedHandler(Setter setter, Handler own) : set(setter), ours(own) {}

    void take() {
        if (users++ == 0) before.store(set(ours));
    }
    void giveBack() {
        if (--users > 0) return;
        const Handler current = set(before.load());
        if (current != ours) set(current);
        before.store(nullptr);
    }
    Handler previous() const { return before.load(); }

private:
    Setter set;
    Handler ours;
    int users = 0;  // guarded by registration
    std::atomic<Handler> before{nullptr};
};

int onError(Display* display, XErrorEvent* event);
int onIoError(Display* display);

// Taking and giving back happen under this lock; the handlers never take it.
std::mutex registration;
BorrowedHandler<XErrorHandler> errorHandler(XSetErrorHandler, onError);
BorrowedHandler<XIOErrorHandler> ioErrorHandler(XSetIOErrorHandler, onIoError);

int onError(Display* display, XErrorEvent* event) {
    bool ours = false;
    for (CaughtConnection& connection : caught) {
        if (connection.display.load() == display) {
            connection.errorSeen.store(true);
            ours = true;
        }
    }
    if (ours) return 0;
    const XErrorHandler previous = errorHandler.previous();
    return previous != nullptr ? previous(display, event) : 0;
}

int onIoError(Display* display) {
    for (const CaughtConnection& connection : caught) {
        if (connection.display.load() == display && connection.ignoreIoErrors.load()) return 0;
    }
    const XIOErrorHandler previous = ioErrorHandler.previous();
    return previous != nullptr ? previous(display) : 0;
}

}  // namespace

X11ErrorCatcher::X11ErrorCatcher(Display* display, IoErrors ioErrors) : slot(-1) {
    std::lock_guard<std::mutex> lock(registration);
    // Beyond kMaxCaught connections at once, errors go on to the handler before.
    for (int i = 0; display != nullptr && i < kMaxCaught && slot < 0; ++i) {
        if (caught[i].display.load() != nullptr) continue;
        slot = i;
        caught[i].errorSeen.store(false);
        caught[i].ignoreIoErrors.store(ioErrors == IoErrors::ignore);
        caught[i].display.store(display);
    }
    errorHandler.take();
    ioErrorHandler.take();
}

X11ErrorCatcher::~X11ErrorCatcher() {
    std::lock_guard<std::mutex> lock(registration);
    connectionClosed();
    errorHandler.giveBack();
    ioErrorHandler.giveBack();
}

bool X11ErrorCatcher::errorSeen() const { return slot >= 0 && caught[slot].errorSeen.load(); }

void X11ErrorCatcher::connectionClosed() {
    if (slot >= 0) caught[slot].display.store(nullptr);
    slot = -1;
}

}  // namespace platform::posix
