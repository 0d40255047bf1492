// The error box as a small modal X11 window of its own display connection.
#pragma once

namespace platform::posix {

// Shows the box and returns once it is dismissed: OK clicked, Enter or
// Escape pressed, or the window closed. False, at once, when no X display
// can be reached.
bool showX11ErrorBox(const char* caption, const char* text);

}  // namespace platform::posix
