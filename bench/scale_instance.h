// One instance of the built plug-in as the scale benchmark runs it: created,
// set to the heavy setting and started, then processing one block after
// another for a fixed wall time on the calling thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "hosting/hosted_effect.h"

namespace scale {

// What one instance did in its wall time.
struct InstanceRun {
    std::uint64_t frames = 0;
    std::int64_t busyNanoseconds = 0;  // from the first block's start to the last one's end

    double nanosecondsPerFrame() const {
        return static_cast<double>(busyNanoseconds) / static_cast<double>(frames);
    }
};

// A started instance at the heavy setting, told to expect blocks of this
// size. What the plug-in writes to standard error meanwhile (its load errors
// when nothing is installed) goes into messages, one entry per distinct line.
std::unique_ptr<host::HostedEffect> heavyInstance(int blockFrames, std::set<std::string>& messages);

// Processes blocks of a stereo signal through effect on the calling thread:
// a warm-up first, then waitForStart, then blocks for the given wall time.
// The signal's buffers are allocated here, on the thread that uses them, as
// a host's per-track buffers are.
InstanceRun processFor(const host::HostedEffect& effect, int blockFrames, double seconds,
                       const std::function<void()>& waitForStart);

// Binds the calling thread to one core, counted modulo the cores there are.
// False when the system refuses.
bool pinToCore(unsigned core);

}  // namespace scale
