// The modal error box: caption, text, error icon and one OK button. Returns
// when the user has dismissed it.
#pragma once

namespace platform {

void showErrorBox(const char* caption, const char* text);

}  // namespace platform
