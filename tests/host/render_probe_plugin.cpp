// A plug-in that shows in its output what the host told it: the left output
// is the sample rate it had when it was resumed (0 if never set), the right
// output the frame count of the processing call, in every frame. Its one
// parameter, "Faults", at 1 puts NaN into every tenth left sample and
// infinity into every tenth right one, as a broken plug-in might.
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "vst/vst_abi.h"

namespace {

struct Probe {
    vst::AEffect record{};
    float sampleRate = 0.0f;
    float rateAtResume = 0.0f;
    float faults = 0.0f;
};

Probe* probeOf(vst::AEffect* effect) { return static_cast<Probe*>(effect->object); }

vst::IntPtr VST_CALL dispatch(vst::AEffect* effect, vst::Int32 opcode, vst::Int32 index,
                              vst::IntPtr value, void* ptr, float opt) {
    Probe* probe = probeOf(effect);
    switch (opcode) {
        case vst::effGetParamName:
            if (index == 0) std::strcpy(static_cast<char*>(ptr), "Faults");
            return 0;
        case vst::effSetSampleRate: probe->sampleRate = opt; return 0;
        case vst::effMainsChanged:
            if (value != 0) probe->rateAtResume = probe->sampleRate;
            return 0;
        case vst::effClose: delete probe; return 1;
        default: return 0;
    }
}

void VST_CALL processReplacing(vst::AEffect* effect, float** /*inputs*/, float** outputs,
                               vst::Int32 frames) {
    const Probe* probe = probeOf(effect);
    for (vst::Int32 f = 0; f < frames; ++f) {
        const bool faulty = probe->faults >= 1.0f && f % 10 == 0;
        outputs[0][f] = faulty ? std::numeric_limits<float>::quiet_NaN() : probe->rateAtResume;
        outputs[1][f] =
            faulty ? std::numeric_limits<float>::infinity() : static_cast<float>(frames);
    }
}

void VST_CALL setParameter(vst::AEffect* effect, vst::Int32 index, float value) {
    if (index == 0) probeOf(effect)->faults = value;
}
float VST_CALL getParameter(vst::AEffect* effect, vst::Int32 index) {
    return index == 0 ? probeOf(effect)->faults : 0.0f;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) vst::AEffect* VSTPluginMain(
    vst::HostCallback /*callback*/) {
    Probe* probe = new (std::nothrow) Probe;
    if (probe == nullptr) return nullptr;
    vst::AEffect& record = probe->record;
    record.magic = vst::kEffectMagic;
    record.dispatcher = dispatch;
    record.setParameter = setParameter;
    record.getParameter = getParameter;
    record.numParams = 1;
    record.numInputs = 2;
    record.numOutputs = 2;
    record.flags = vst::effFlagsCanReplacing;
    record.object = probe;
    record.uniqueID = vst::fourCC('p', 'r', 'o', 'b');
    record.processReplacing = processReplacing;
    return &record;
}
