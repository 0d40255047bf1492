// Counts what the real-time rules forbid, on the thread that watches:
// allocations (the C allocator, which operator new also ends in) and mutex
// locks. The counting functions replace the C library's in this test
// program, and so in every library it loads, the plug-in included.
#pragma once

#include <cstdint>

namespace realtime {

struct Forbidden {
    std::int64_t allocations = 0;
    std::int64_t locks = 0;
};

// Counts on the calling thread from construction until finish().
class Watch {
public:
    Watch();
    ~Watch();
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;
    Forbidden finish();
};

// Runs work in a child process that the kernel ends at its first system
// call, so no I/O, sleep, page mapping or contended lock can hide. True when
// work ran to its end without one.
bool runsWithoutSystemCalls(void (*work)(void*), void* context);

}  // namespace realtime
