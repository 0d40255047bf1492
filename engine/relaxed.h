// Parameter values are plain floats written by the host's threads and read by
// the audio thread without a lock. Every access goes through these helpers:
// one aligned 32-bit load or store, atomic so that neither side tears or races.
#pragma once

#include <atomic>

namespace engine {

inline float loadRelaxed(const float& value) {
    // atomic_ref needs a non-const object; the load does not write through it.
    return std::atomic_ref<float>(const_cast<float&>(value)).load(std::memory_order_relaxed);
}

inline void storeRelaxed(float& place, float value) {
    std::atomic_ref<float>(place).store(value, std::memory_order_relaxed);
}

}  // namespace engine
