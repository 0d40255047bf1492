/*
 * Turns the C-style calls a host makes on an AEffect record into virtual calls on the C++ object
 * behind it. The constructor fills the record with static entries and a pointer back to the
 * effect; the working entries recover the effect from that pointer, check it and forward the call.
 * Opcodes go on through dispatcher, which sorts out unusable values, while parameter and audio
 * calls skip it. In the other direction, callHost hands the record's address to the host's
 * callback. The record is a member of the effect, so both end together at effClose.
 */
#include "vst/audio_effect.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "vst/aeff_editor.h"
#include "vst/host_values.h"
#include "vst/safe_assert.h"

namespace vst {

void reportFailedCheck(const char* condition, const char* file, int line) noexcept {
    std::fprintf(stderr, "check failed: %s (%s:%d)\n", condition, file, line);
}

// dst needs room for maxLen + 1 characters, since the NUL comes on top of the limit: "stereo" with
// maxLen 3 gives "ste" and writes four bytes. src is read no further than maxLen characters, so it
// needs no NUL when it fills that length.
void copyLimited(char* dst, const char* src, std::size_t maxLen) {
    std::size_t n = 0;
    while (n < maxLen && src[n] != '\0') {
        dst[n] = src[n];
        ++n;
    }
    dst[n] = '\0';
}

namespace {

// The entries the host calls. Each finds the effect behind the record,
// answers neutrally when there is none, and never lets an exception out.
AudioEffect* effectOf(AEffect* e) {
    if (e == nullptr || e->magic != kEffectMagic) return nullptr;
    // The constructor stored an AudioEffect pointer in object, so the cast back must name that
    // same type and not a derived one.
    return static_cast<AudioEffect*>(e->object);
}

IntPtr VST_CALL dispatchEntry(AEffect* e, Int32 opcode, Int32 index, IntPtr value, void* ptr,
                              float opt) noexcept {
    AudioEffect* effect = effectOf(e);
    VST_SAFE_ASSERT_RETURN(effect != nullptr, 0);
    try {
        // Closing destroys the object, so it is done here rather than in the object's own
        // dispatcher; an override of dispatcher does not see an effClose sent through this entry.
        if (opcode == effClose) {
            effect->close();
            // The record lies inside the effect, so object is cleared before the delete; touching
            // e afterwards would be an access to freed memory.
            e->object = nullptr;
            delete effect;
            return 1;
        }
        return effect->dispatcher(opcode, index, value, ptr, opt);
    } catch (...) {
        return 0;
    }
}

void VST_CALL setParameterEntry(AEffect* e, Int32 index, float value) noexcept {
    AudioEffect* effect = effectOf(e);
    // The empty second argument makes the macro expand to a plain return, as a void function
    // needs.
    VST_SAFE_ASSERT_RETURN(effect != nullptr, );
    try {
        effect->setParameter(index, value);
    } catch (...) {
    }
}

float VST_CALL getParameterEntry(AEffect* e, Int32 index) noexcept {
    AudioEffect* effect = effectOf(e);
    VST_SAFE_ASSERT_RETURN(effect != nullptr, 0.0f);
    try {
        return effect->getParameter(index);
    } catch (...) {
        return 0.0f;
    }
}

void VST_CALL processReplacingEntry(AEffect* e, float** inputs, float** outputs,
                                    Int32 frames) noexcept {
    AudioEffect* effect = effectOf(e);
    VST_SAFE_ASSERT_RETURN(effect != nullptr, );
    // Only the two channel arrays are checked; the channel pointers in them and the frame count
    // reach the override as the host sent them.
    VST_SAFE_ASSERT_RETURN(inputs != nullptr && outputs != nullptr, );
    effect->processReplacing(inputs, outputs, frames);
}

void VST_CALL processDoubleReplacingEntry(AEffect* e, double** inputs, double** outputs,
                                          Int32 frames) noexcept {
    AudioEffect* effect = effectOf(e);
    VST_SAFE_ASSERT_RETURN(effect != nullptr, );
    VST_SAFE_ASSERT_RETURN(inputs != nullptr && outputs != nullptr, );
    effect->processDoubleReplacing(inputs, outputs, frames);
}

// The old accumulating entry is not supported; it leaves the outputs as they are.
void VST_CALL processAccumulatingEntry(AEffect*, float**, float**, Int32) noexcept {}

}  // namespace

AudioEffect::AudioEffect(HostCallback callback, Int32 programCount, Int32 paramCount)
    : hostCallback(callback), numPrograms(programCount), numParams(paramCount) {
    cEffect.magic = kEffectMagic;
    cEffect.dispatcher = dispatchEntry;
    cEffect.process = processAccumulatingEntry;
    cEffect.setParameter = setParameterEntry;
    cEffect.getParameter = getParameterEntry;
    cEffect.numPrograms = programCount;
    cEffect.numParams = paramCount;
    // Starting values that a derived effect changes through the setters. The flags start at zero,
    // so the replacing bit stays off until canProcessReplacing is called.
    cEffect.numInputs = 1;
    cEffect.numOutputs = 2;
    cEffect.ioRatio = 1.0f;
    cEffect.object = this;
    cEffect.uniqueID = fourCC('N', 'o', 'E', 'f');
    cEffect.version = 1;
    cEffect.processReplacing = processReplacingEntry;
    cEffect.processDoubleReplacing = processDoubleReplacingEntry;
}

// Runs after the destructors of derived effects, so an editor's destructor must not use anything a
// derived effect owned.
AudioEffect::~AudioEffect() { delete editor; }

void AudioEffect::setEditor(AEffEditor* newEditor) {
    editor = newEditor;
    if (editor != nullptr)
        cEffect.flags |= effFlagsHasEditor;
    else
        cEffect.flags &= ~effFlagsHasEditor;
}

void AudioEffect::canProcessReplacing(bool state) {
    if (state)
        cEffect.flags |= effFlagsCanReplacing;
    else
        cEffect.flags &= ~effFlagsCanReplacing;
}

IntPtr AudioEffect::callHost(Int32 opcode, Int32 index, IntPtr value, void* ptr, float opt) {
    if (hostCallback == nullptr) return 0;
    return hostCallback(&cEffect, opcode, index, value, ptr, opt);
}

Int32 AudioEffect::getMasterVersion() {
    // A host that answers 0, or nothing that fits, is taken for a VST 1 host.
    const std::optional<Int32> version = int32Of(callHost(audioMasterVersion));
    // Without a callback callHost gives 0, which also ends up as 1; an answer of 2400 is returned
    // unchanged.
    return version && *version != 0 ? *version : 1;
}

void AudioEffect::setParameterAutomated(Int32 index, float value) {
    // The value is stored before the host is told, so a host that reads the parameter back during
    // the callback gets the new one.
    setParameter(index, value);
    callHost(audioMasterAutomate, index, 0, nullptr, value);
}

bool AudioEffect::beginEdit(Int32 index) { return callHost(audioMasterBeginEdit, index) != 0; }

bool AudioEffect::endEdit(Int32 index) { return callHost(audioMasterEndEdit, index) != 0; }

void AudioEffect::masterIdle() { callHost(audioMasterIdle); }

void AudioEffect::int2string(Int32 value, char* text, Int32 maxLen) {
    char digits[16];
    // The longest result, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room and its error code needs no check. One byte is held back for the NUL.
    const auto result = std::to_chars(digits, digits + sizeof digits - 1, value);
    *result.ptr = '\0';
    // A zero or negative maxLen becomes 0, which still writes the NUL, so text must hold at least
    // one character.
    copyLimited(text, digits, maxLen > 0 ? static_cast<std::size_t>(maxLen) : 0);
}

IntPtr AudioEffect::dispatcher(Int32 opcode, Int32 index, IntPtr value, void* ptr, float opt) {
    switch (opcode) {
        case effOpen: open(); return 0;
        case effSetProgram:
            // The range is tested on the pointer-sized value, before the cast: on a 64-bit host
            // 4294967296 would otherwise be cut to program 0. A program out of range leaves the
            // current one selected.
            if (value >= 0 && value < numPrograms) setProgram(static_cast<Int32>(value));
            return 0;
        case effGetProgram: return getProgram();
        case effSetProgramName:
            VST_SAFE_ASSERT_RETURN(ptr != nullptr, 0);
            setProgramName(static_cast<char*>(ptr));
            return 0;
        case effGetProgramName:
            VST_SAFE_ASSERT_RETURN(ptr != nullptr, 0);
            getProgramName(static_cast<char*>(ptr));
            return 0;
        case effGetParamLabel:
            VST_SAFE_ASSERT_RETURN(ptr != nullptr, 0);
            // The index is not checked against numParams here or in the next two cases, so the
            // overrides have to deal with one out of range.
            getParameterLabel(index, static_cast<char*>(ptr));
            return 0;
        case effGetParamDisplay:
            VST_SAFE_ASSERT_RETURN(ptr != nullptr, 0);
            getParameterDisplay(index, static_cast<char*>(ptr));
            return 0;
        case effGetParamName:
            VST_SAFE_ASSERT_RETURN(ptr != nullptr, 0);
            getParameterName(index, static_cast<char*>(ptr));
            return 0;
        case effSetSampleRate:
            // A rate of zero, below zero, NaN or infinity is dropped, and the effect keeps the
            // rate it had.
            VST_SAFE_ASSERT_RETURN(isSampleRate(opt), 0);
            setSampleRate(opt);
            return 0;
        case effSetBlockSize: {
            const std::optional<Int32> frames = blockSizeOf(value);
            VST_SAFE_ASSERT_RETURN(frames.has_value(), 0);
            setBlockSize(*frames);
            return 0;
        }
        case effMainsChanged:
            if (value != 0)
                resume();
            else
                suspend();
            return 0;
        case effIdentify: return fourCC('N', 'v', 'E', 'f');
        case effEditGetRect: {
            VST_SAFE_ASSERT_RETURN(ptr != nullptr, 0);
            auto* place = static_cast<ERect**>(ptr);
            *place = nullptr;
            // The host's pointer was cleared first, so it reads null when there is no editor to
            // fill it.
            return editor != nullptr && editor->getRect(place) ? 1 : 0;
        }
        case effEditOpen: return editor != nullptr && editor->open(ptr) ? 1 : 0;
        case effEditClose:
            if (editor != nullptr) editor->close();
            return 0;
        case effEditIdle:
            if (editor != nullptr) editor->idle();
            return 0;
        default: return 0;
    }
}

}  // namespace vst
