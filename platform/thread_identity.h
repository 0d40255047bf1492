// Which thread is calling: the editor tells its own thread from the audio
// thread by it, and the engine gives each audio thread a noise position of
// its own. A library of its own, with no window system, so that the LV2
// edition's DSP library can use it too.
#pragma once

#include <cstdint>

namespace platform {

// [any] A number that tells the calling thread from every other running
// thread, never 0. Safe on the audio thread: no allocation, lock or system
// call. (std::this_thread::get_id cannot serve: with mingw-w64's win32
// thread model every thread gets the same id.)
std::uintptr_t currentThreadId();

}  // namespace platform
