#include "lv2/dsp/lv2_effect.h"

#include <bit>

namespace crumbler_lv2 {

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

void Lv2Effect::activate() { effect.resetChain(); }

void Lv2Effect::passOnMovedControls() {
    for (int index = 0; index < kNumParams; ++index) {
        if (controls[index] == nullptr) continue;
        const float value = *controls[index];
        const auto bits = std::bit_cast<std::uint32_t>(value);
        if (everPassedOn[index] && passedOn[index] == bits) continue;
        effect.setParameter(index, value);
        passedOn[index] = bits;
        everPassedOn[index] = true;
    }
}

void Lv2Effect::run(std::uint32_t frames) {
    passOnMovedControls();
    effect.process(inputs, outputs, frames);
}

}  // namespace crumbler_lv2
