// The box on POSIX systems: a small X11 window, when a display can be reached.
#include "platform/native_error_box.h"
#include "platform/posix/x11_error_box.h"

namespace platform {

bool showNativeErrorBox(const char* caption, const char* text) {
    return posix::showX11ErrorBox(caption, text);
}

}  // namespace platform
