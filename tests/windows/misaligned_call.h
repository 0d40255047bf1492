// Calls into a 32-bit plug-in the way hosts built by other compilers may:
// with the stack aligned to 4 bytes only, where GCC's own code keeps 16.
#pragma once

#include <cstdint>

namespace windows_test {

// Calls the cdecl function with count 32-bit arguments and the stack
// pointer 4 bytes off 16-byte alignment at the call; returns what it
// returns in eax. Only on 32-bit x86.
extern "C" std::intptr_t callWithStackOffBy4(const void* function, const std::uint32_t* arguments,
                                             int count);

// The stack pointer as it was just before the call to this function: for
// checking that callWithStackOffBy4 does what it says.
extern "C" std::intptr_t stackPointerAtCall();

}  // namespace windows_test
