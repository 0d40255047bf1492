#include "lv2/dsp/lv2_effect.h"

#include <algorithm>
#include <limits>

#include "engine/chain.h"
#include "engine/kernels.h"
#include "parameters/parameter_model.h"
#include "platform/thread_identity.h"

namespace crumbler_lv2 {

namespace {

// The chain counts frames in a signed 32-bit number.
constexpr std::uint32_t kLargestStep = std::numeric_limits<std::int32_t>::max();

}  // namespace

Lv2Effect::Lv2Effect() {
    // Each audio thread reads the noise at a position of its own.
    engine::useThreadIdentity(&platform::currentThreadId);
    engine::seedDenormalNoise(true);
    for (int index = 0; index < kNumParams; ++index)
        program[parameters::kDescriptors[index].slot] = parameters::kDefaultValues[index];
}

void Lv2Effect::connect(std::uint32_t port, void* data) {
    if (isControlPort(port)) {
        controls[port - kFirstControlPort] = static_cast<const float*>(data);
        return;
    }
    switch (port) {
        case kInputLeft: inputs[0] = static_cast<const float*>(data); return;
        case kInputRight: inputs[1] = static_cast<const float*>(data); return;
        case kOutputLeft: outputs[0] = static_cast<float*>(data); return;
        case kOutputRight: outputs[1] = static_cast<float*>(data); return;
        default: return;
    }
}

void Lv2Effect::activate() { chain = engine::ChainState{}; }

void Lv2Effect::run(std::uint32_t frames) {
    for (int index = 0; index < kNumParams; ++index) {
        if (controls[index] == nullptr) continue;
        const parameters::Descriptor& parameter = parameters::kDescriptors[index];
        const float value = *controls[index];
        program[parameter.slot] = parameter.quantisation == parameters::Quantisation::none
                                      ? value
                                      : parameters::quantise(index, value);
    }
    const float* in[2] = {inputs[0], inputs[1] != nullptr ? inputs[1] : inputs[0]};
    float* out[2] = {outputs[0], outputs[1]};
    if (in[0] == nullptr || out[0] == nullptr || out[1] == nullptr) return;
    while (frames > 0) {
        const std::uint32_t step = std::min(frames, kLargestStep);
        engine::processChain(chain, program, in, out, static_cast<std::int32_t>(step));
        for (int side = 0; side < 2; ++side) {
            in[side] += step;
            out[side] += step;
        }
        frames -= step;
    }
}

}  // namespace crumbler_lv2
