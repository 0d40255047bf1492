// What the editor asks of the operating system: which thread is calling (a
// change from the audio thread must not touch the controls), a millisecond
// tick count for the idle throttle, and the per-thread initialisation of the
// component services a Windows editor needs (OleInitialize and
// OleUninitialize there; nothing on other systems).
#pragma once

#include <cstdint>

namespace platform {

// [any] A number that tells the calling thread from every other running
// thread, never 0. Safe on the audio thread: no allocation, lock or system
// call. (std::this_thread::get_id cannot serve: with mingw-w64's win32
// thread model every thread gets the same id.)
std::uintptr_t currentThreadId();

// Milliseconds from an arbitrary start; wraps after about 49 days.
std::uint32_t tickCount();

// [editor] Balanced calls on the thread that constructs and destroys an editor.
void initialiseEditorServices();
void releaseEditorServices();

}  // namespace platform
