// The system's own modal error box, behind the routing of showErrorBox
// (message_box.h), which sends a box to a test's sink or standard error
// instead when asked. One implementation per operating system.
#pragma once

namespace platform {

// Shows the box and returns once it is dismissed; false, at once, when the
// system can show none (no display), and the caller writes the line instead.
bool showNativeErrorBox(const char* caption, const char* text);

}  // namespace platform
