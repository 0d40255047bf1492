// What every bridge shares, an effect of another format that answers
// through a VST 2.4 record (hosting/clap/clap_bridged_effect.h,
// hosting/lv2/bridged_effect.h): the record's entries as trampolines to the
// bridge, which effClose deletes, and texts copied into the host's buffers.
#pragma once

#include <optional>
#include <string>

#include "vst/vst_abi.h"

namespace host {

// Copies text into a host's buffer (this host's are larger than any text).
void copyBridgedText(void* buffer, const std::string& text);

// effCanDo: every bridge takes the scale of a host that scales editors, and
// claims nothing else.
vst::IntPtr bridgedCanDo(const void* capability);
// effVendorSpecific: the factor of a scale request (vst::kScaleRequestIndex),
// or nothing when the call is another or the factor is not a positive number.
std::optional<float> requestedScale(vst::Int32 index, vst::IntPtr value, float factor);

// Fills record's magic, entries and object for bridge. Bridge gives
// of(record) (null for a record that is not its own), dispatch,
// setParameter, getParameter and process, as the bridges' headers declare
// them; it befriends this function.
template <typename Bridge>
void bindBridgedRecord(vst::AEffect& record, Bridge* bridge) {
    record.magic = vst::kEffectMagic;
    record.dispatcher = [](vst::AEffect* e, vst::Int32 opcode, vst::Int32 index, vst::IntPtr value,
                           void* ptr, float opt) -> vst::IntPtr {
        Bridge* self = Bridge::of(e);
        if (self == nullptr) return 0;
        if (opcode == vst::effClose) {
            delete self;
            return 1;
        }
        return self->dispatch(opcode, index, value, ptr, opt);
    };
    record.process = [](vst::AEffect*, float**, float**, vst::Int32) {};
    record.setParameter = [](vst::AEffect* e, vst::Int32 index, float value) {
        if (Bridge* self = Bridge::of(e)) self->setParameter(index, value);
    };
    record.getParameter = [](vst::AEffect* e, vst::Int32 index) {
        const Bridge* self = Bridge::of(e);
        return self != nullptr ? self->getParameter(index) : 0.0f;
    };
    record.processReplacing = [](vst::AEffect* e, float** inputs, float** outputs,
                                 vst::Int32 frames) {
        if (Bridge* self = Bridge::of(e)) self->process(inputs, outputs, frames);
    };
    record.object = bridge;
}

}  // namespace host
