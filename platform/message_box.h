// The modal error box: caption, text, error icon and one OK button. Returns
// when the user has dismissed it.
//
// [constructing thread] Blocks that thread; never call it from the audio
// thread.
#pragma once

namespace platform {

void showErrorBox(const char* caption, const char* text);

// Receives a box instead of the screen, caption first.
using ErrorBoxSink = void (*)(void* context, const char* caption, const char* text);

// For tests: every box goes to sink, in order, until a null sink restores
// the real box.
void setErrorBoxSinkForTesting(ErrorBoxSink sink, void* context);

}  // namespace platform
