/*
 * Answers the opcodes that the VST 2 extension adds and hands the others to the base dispatcher,
 * so a derived effect overrides single operations instead of the switch. Host values are narrowed
 * or checked for null where a case needs it, and boolean answers become 1 or 0. The static helpers
 * manage speaker records on the C heap for derived effects: each builds the new record completely
 * before it frees the old one.
 */
#include "vst/audio_effect_x.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "vst/aeff_editor.h"
#include "vst/host_values.h"
#include "vst/safe_assert.h"

namespace vst {

namespace {

// A record with room for at least the declared eight speakers, more when a
// host sends a longer one.
VstSpeakerArrangement* newArrangement(Int32 channelCount) {
    // The capacity is a lower bound: 2 channels still get eight speakers, 8 + 8 * 112 = 904 bytes,
    // while 10 channels get 8 + 10 * 112 = 1128. A negative count also gets eight, but numChannels
    // keeps it as given.
    const std::size_t speakers = channelCount > kSpeakerRecordCapacity
                                     ? static_cast<std::size_t>(channelCount)
                                     : kSpeakerRecordCapacity;
    const std::size_t bytes =
        offsetof(VstSpeakerArrangement, speakers) + speakers * sizeof(VstSpeakerProperties);
    // calloc zeroes the record, so speakers that are not filled in later read as zeros with empty
    // names. Memory from here must go back through std::free, not delete.
    void* memory = std::calloc(1, bytes);
    if (memory == nullptr) throw std::bad_alloc();
    auto* record = static_cast<VstSpeakerArrangement*>(memory);
    record->numChannels = channelCount;
    return record;
}

}  // namespace

void AudioEffectX::deleteArrangement(VstSpeakerArrangement** place) {
    // *place must be null or a record made by these helpers. Null is fine for std::free, and
    // clearing the pointer makes a second call harmless.
    std::free(*place);
    *place = nullptr;
}

bool AudioEffectX::allocateArrangement(VstSpeakerArrangement** place, Int32 channelCount) {
    // Allocating first means that a std::bad_alloc leaves *place with its old record. The same
    // order is kept in matchArrangement.
    VstSpeakerArrangement* fresh = newArrangement(channelCount);
    deleteArrangement(place);
    *place = fresh;
    return true;
}

bool AudioEffectX::matchArrangement(VstSpeakerArrangement** place,
                                    const VstSpeakerArrangement* source) {
    if (source == nullptr) return false;
    VstSpeakerArrangement* copy = newArrangement(source->numChannels);
    copy->type = source->type;
    if (source->numChannels > 0)
        std::memcpy(copy->speakers, source->speakers,
                    static_cast<std::size_t>(source->numChannels) * sizeof(VstSpeakerProperties));
    // The old record is freed only after the copy, so source may be the very record that *place
    // points to.
    deleteArrangement(place);
    *place = copy;
    return true;
}

bool AudioEffectX::sizeWindow(Int32 width, Int32 height) {
    // The opcode carries the width in index and the height in value. Without a callback the result
    // is false.
    return callHost(audioMasterSizeWindow, width, height) != 0;
}

IntPtr AudioEffectX::dispatcher(Int32 opcode, Int32 index, IntPtr value, void* ptr, float opt) {
    switch (opcode) {
        case effCanBeAutomated: return canParameterBeAutomated(index) ? 1 : 0;
        case effGetProgramNameIndexed: {
            const std::optional<Int32> category = int32Of(value);
            VST_SAFE_ASSERT_RETURN(ptr != nullptr && category.has_value(), 0);
            return getProgramNameIndexed(*category, index, static_cast<char*>(ptr)) ? 1 : 0;
        }
        case effGetPlugCategory: return getPlugCategory();
        case effSetSpeakerArrangement:
            // Both pointers are passed on unchecked, so an override has to handle null itself.
            return setSpeakerArrangement(reinterpret_cast<VstSpeakerArrangement*>(value),
                                         static_cast<VstSpeakerArrangement*>(ptr))
                       ? 1
                       : 0;
        case effGetSpeakerArrangement: {
            auto** input = reinterpret_cast<VstSpeakerArrangement**>(value);
            auto** output = static_cast<VstSpeakerArrangement**>(ptr);
            VST_SAFE_ASSERT_RETURN(input != nullptr && output != nullptr, 0);
            return getSpeakerArrangement(input, output) ? 1 : 0;
        }
        case effGetEffectName:
            VST_SAFE_ASSERT_RETURN(ptr != nullptr, 0);
            return getEffectName(static_cast<char*>(ptr)) ? 1 : 0;
        case effGetVendorString:
            VST_SAFE_ASSERT_RETURN(ptr != nullptr, 0);
            return getVendorString(static_cast<char*>(ptr)) ? 1 : 0;
        case effGetProductString:
            VST_SAFE_ASSERT_RETURN(ptr != nullptr, 0);
            return getProductString(static_cast<char*>(ptr)) ? 1 : 0;
        case effGetVendorVersion: return getVendorVersion();
        case effCanDo:
            VST_SAFE_ASSERT_RETURN(ptr != nullptr, 0);
            return canDo(static_cast<char*>(ptr));
        case effVendorSpecific: return vendorSpecific(index, value, ptr, opt);
        case effGetVstVersion: return getVstVersion();
        case effGetCurrentMidiProgram: return getCurrentMidiProgram();
        case effSetTotalSampleToProcess: return value;
        case effEditKeyDown:
        case effEditKeyUp: {
            if (editor == nullptr) return 0;
            // The argument type picks the byteOf overload: value is tested as an integer, opt as a
            // float. A virtual key of 300 or a NaN modifier gives no value and the key is reported
            // as unused; an opt of 2.0 becomes modifier byte 2.
            const std::optional<unsigned char> virtualKey = byteOf(value);
            const std::optional<unsigned char> modifiers = byteOf(opt);
            VST_SAFE_ASSERT_RETURN(virtualKey.has_value() && modifiers.has_value(), 0);
            VstKeyCode key{index, *virtualKey, *modifiers};
            const bool used =
                opcode == effEditKeyDown ? editor->onKeyDown(key) : editor->onKeyUp(key);
            return used ? 1 : 0;
        }
        case effSetEditKnobMode: {
            if (editor == nullptr) return 0;
            const std::optional<Int32> mode = int32Of(value);
            VST_SAFE_ASSERT_RETURN(mode.has_value(), 0);
            // The editor's own answer is ignored: 1 tells the host that there is an editor and the
            // mode fitted.
            editor->setKnobMode(*mode);
            return 1;
        }
        // The base switch must stay the last resort, since opening, programs, parameter texts and
        // the editor window are handled there. What neither switch knows ends as 0.
        default: return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
    }
}

}  // namespace vst
