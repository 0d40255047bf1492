#include <cstdio>

#include "platform/message_box.h"

namespace platform {

// Until a windowed box exists, the message goes to standard error as one line.
void showErrorBox(const char* caption, const char* text) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
}

}  // namespace platform
