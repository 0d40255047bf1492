// The built LV2 DSP library, loaded once per test process and reached only
// through its exported lv2_descriptor, as an LV2 host reaches it; and one
// instance of it with its ports connected to buffers of the test's.
#pragma once

#include <lv2/core/lv2.h>

#include <cstdint>

#include "parameters/parameters.h"

namespace testing_support {

// The descriptor at index of the bundle's DSP library, or null.
const LV2_Descriptor* lv2Descriptor(std::uint32_t index = 0);

class Lv2Instance {
public:
    // Instantiated at 44100 Hz with no features; every control at the value
    // of controls[port] as the test sets it.
    Lv2Instance();
    ~Lv2Instance();  // deactivates if active, then cleans up
    Lv2Instance(const Lv2Instance&) = delete;
    Lv2Instance& operator=(const Lv2Instance&) = delete;

    bool valid() const { return handle != nullptr; }
    void connect(std::uint32_t port, void* data) { descriptor->connect_port(handle, port, data); }
    void connectAudio(const float* inLeft, const float* inRight, float* outLeft, float* outRight);
    void activate();
    void deactivate();
    void run(std::uint32_t frames) { descriptor->run(handle, frames); }

    // The control ports' values, by parameter index.
    float controls[kNumParams] = {};

private:
    const LV2_Descriptor* descriptor;
    LV2_Handle handle = nullptr;
    bool active = false;
};

}  // namespace testing_support
