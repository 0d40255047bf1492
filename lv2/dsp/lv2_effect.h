// One instance of the effect as an LV2 host drives it: an adapter from the
// control and audio ports onto the effect core (core/effect_core.h), which
// quantises the values and runs the chain as every edition does.
//
// Thread classes as the LV2 core names them. [instantiation]: construction,
// activate, deactivate, destruction. [audio]: connect and run, which never
// allocate, lock or call the system.
#pragma once

#include <cstdint>

#include "core/effect_core.h"
#include "lv2/crumbler_lv2.h"

namespace crumbler_lv2 {

class Lv2Effect {
public:
    Lv2Effect() = default;

    // [audio] Any time before run, and again between runs; data may be null
    // until then. A port outside the plug-in's is ignored.
    void connect(std::uint32_t port, void* data);
    // The chain starts from silence: the first activate and every one after
    // a deactivate, as the LV2 core asks.
    void activate();
    // [audio] Reads the controls once, quantised as the VST 2.4 edition stores
    // them, then processes frames frames; 0 does nothing. The outputs may be
    // the inputs' buffers. Without a right input the left feeds both sides;
    // without the left input or an output it processes nothing.
    void run(std::uint32_t frames);

private:
    // A control whose port holds what it held at the last run has nothing
    // new for the core: only the controls that moved are passed on.
    void passOnMovedControls();

    const float* controls[kNumControlPorts] = {};
    // The bits of each control as last passed on, where one was.
    std::uint32_t passedOn[kNumControlPorts] = {};
    bool everPassedOn[kNumControlPorts] = {};
    const float* inputs[2] = {};
    float* outputs[2] = {};
    core::EffectCore effect;
};

}  // namespace crumbler_lv2
