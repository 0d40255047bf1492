// The DSP library's one export: the descriptor of the effect. Every entry is
// a trampoline that finds the instance behind the handle, answers neutrally
// when there is none, and never lets an exception reach the host.
#include <lv2/core/lv2.h>

#include <new>

#include "lv2/crumbler_lv2.h"
#include "lv2/dsp/lv2_effect.h"

namespace crumbler_lv2 {

namespace {

Lv2Effect* effectOf(LV2_Handle handle) { return static_cast<Lv2Effect*>(handle); }

// [instantiation] The chain does not depend on the sample rate, and no host
// feature is needed.
LV2_Handle instantiate(const LV2_Descriptor* /*descriptor*/, double /*rate*/,
                       const char* /*bundlePath*/,
                       const LV2_Feature* const* /*features*/) noexcept {
    return new (std::nothrow) Lv2Effect();
}

// [audio]
void connectPort(LV2_Handle handle, uint32_t port, void* data) noexcept {
    if (handle != nullptr) effectOf(handle)->connect(port, data);
}

// [instantiation]
void activate(LV2_Handle handle) noexcept {
    if (handle != nullptr) effectOf(handle)->activate();
}

// [audio]
void run(LV2_Handle handle, uint32_t frames) noexcept {
    if (handle != nullptr) effectOf(handle)->run(frames);
}

// [instantiation] Nothing to stop: the next activate starts afresh.
void deactivate(LV2_Handle /*handle*/) noexcept {}

// [instantiation]
void cleanup(LV2_Handle handle) noexcept { delete effectOf(handle); }

// [discovery] No extension: the control ports are all the state there is.
const void* extensionData(const char* /*uri*/) noexcept { return nullptr; }

const LV2_Descriptor kDescriptor = {kPluginUri, instantiate, connectPort, activate,
                                    run,        deactivate,  cleanup,     extensionData};

}  // namespace

}  // namespace crumbler_lv2

LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index) {
    return index == 0 ? &crumbler_lv2::kDescriptor : nullptr;
}
