// The effect as every edition runs it: the twelve parameter values, the
// thirty-two programs and the chain's state of one instance, and the one
// place where a block is processed. Each edition (VST 2.4, LV2, VST3, CLAP)
// is a thin adapter that maps its host's calls onto this class; none keeps
// values, programs or a chain of its own.
//
// Thread tags: [audio] the host's audio thread; [any] whatever thread the
// host uses, possibly while [audio] runs. Values are single aligned floats
// that the audio thread reads afresh at every sample without a lock.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/program_record.h"
#include "engine/chain_state.h"
#include "parameters/parameters.h"

namespace core {

class ParameterListener;

class EffectCore {
public:
    // Seeds the process-wide anti-denormal table and gives each audio thread
    // a noise position of its own, as every new instance of every edition
    // does; then 32 programs at their defaults, program 0 current, its
    // values in place, the chain at silence.
    EffectCore();
    // The store alone, for an edition whose controller side keeps values and
    // programs apart from the processing side (VST3): the same programs and
    // values, the process-wide noise left alone, since it is not a new
    // instance; it never processes.
    struct StoreOnly {};
    explicit EffectCore(StoreOnly);
    EffectCore(const EffectCore&) = delete;
    EffectCore& operator=(const EffectCore&) = delete;

    // [any] Hears every value stored from now on; null for nobody. Set it
    // before other threads call in.
    void setListener(ParameterListener* heard) { listener = heard; }

    // [any] Stores value, quantised as the parameter model says (nothing is
    // clamped), in the current program and as the parameter's value, tells
    // the listener, and answers what was stored. An index outside 0-11
    // changes nothing and answers 0.
    float setParameter(int index, float value);
    // [any] The value last stored; 0 outside 0-11.
    float parameter(int index) const;

    // [any] Programs 0-31.
    int currentProgram() const { return current.load(std::memory_order_relaxed); }
    // Makes program current and applies its values in slot order, each as
    // setParameter does. False, and nothing changes, outside 0-31.
    bool selectProgram(int program);
    // The current program becomes program and the parameters take values
    // (by parameter index), as a saved state is restored. False, and
    // nothing changes, outside 0-31.
    bool restore(int program, const float (&values)[kNumParams]);
    // Program's stored value of parameter index; 0 outside the ranges.
    float programValue(int program, int index) const;
    // Program's name, at most 24 characters; "" outside 0-31.
    const char* programName(int program) const;
    // Cut at 24 characters; shorter names leave the rest of the record zeroed.
    void setProgramName(int program, const char* name);
    // Program takes name and values (by parameter index, quantised) without
    // becoming current: how an edition puts its factory programs in place.
    void storeProgram(int program, const char* name, const float (&values)[kNumParams]);

    // [audio] Processes frames stereo frames with the current program's
    // values. Without a right input the left feeds both sides; without the
    // left input or an output nothing is processed. Outputs may be the
    // inputs' buffers. Never allocates, locks or does I/O; frames <= 0 does
    // nothing. Wide enough for every format's count: a signed 32-bit one
    // (VST 2.4, VST3) and an unsigned one (LV2, CLAP).
    void process(const float* const* inputs, float* const* outputs, std::int64_t frames);
    // The chain starts again from silence, as a new instance does.
    void resetChain();

private:
    static bool isProgram(int program) { return program >= 0 && program < kNumPrograms; }
    // After every write to a program's values: the chain derives what it
    // needs from them anew at its next sample.
    void noteChange() { changes.fetch_add(1, std::memory_order_release); }

    ProgramRecord programs[kNumPrograms];
    // The parameters' values as last stored, in slot order.
    float values[engine::kNumSlots] = {};
    std::atomic<int> current{0};
    // Writes to programs' values so far, for the chain (engine::ProgramSource).
    std::atomic<std::uint32_t> changes{0};
    ParameterListener* listener = nullptr;
    engine::ChainState chain{};
};

}  // namespace core
