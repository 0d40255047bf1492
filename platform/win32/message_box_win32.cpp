// The box on Windows: MessageBoxA with no owner window, modal to the calling
// thread, with the error icon and one OK button.
#include <windows.h>

#include "platform/native_error_box.h"

namespace platform {

bool showNativeErrorBox(const char* caption, const char* text) {
    // 0 means no box could be made (no desktop, as for a service).
    return MessageBoxA(nullptr, text, caption, MB_ICONERROR | MB_OK) != 0;
}

}  // namespace platform
