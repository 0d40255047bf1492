// What the editor asks of the operating system besides which thread is
// calling (thread_identity.h): a millisecond tick count for the idle
// throttle, and the per-thread initialisation of the component services a
// Windows editor needs (OleInitialize and OleUninitialize there; nothing on
// other systems).
#pragma once

#include <cstdint>

namespace platform {

// Milliseconds from an arbitrary start; wraps after about 49 days.
std::uint32_t tickCount();

// [editor] Balanced calls on the thread that constructs and destroys an editor.
void initialiseEditorServices();
void releaseEditorServices();

}  // namespace platform
