// The VST 2 extension of the effect base: identity, capabilities, speaker
// arrangements and the opcodes from effProcessEvents on.
#pragma once

#include "vst/audio_effect.h"

namespace vst {

class AudioEffectX : public AudioEffect {
public:
    using AudioEffect::AudioEffect;

    IntPtr dispatcher(Int32 opcode, Int32 index, IntPtr value, void* ptr, float opt) override;

    // [any]
    virtual bool canParameterBeAutomated(Int32 /*index*/) { return true; }
    virtual bool getProgramNameIndexed(Int32 /*category*/, Int32 /*index*/, char* /*text*/) {
        return false;
    }
    virtual Int32 getPlugCategory() { return kPlugCategEffect; }
    virtual bool setSpeakerArrangement(VstSpeakerArrangement* /*input*/,
                                       VstSpeakerArrangement* /*output*/) {
        return false;
    }
    virtual bool getSpeakerArrangement(VstSpeakerArrangement** input,
                                       VstSpeakerArrangement** output) {
        *input = nullptr;
        *output = nullptr;
        return false;
    }
    virtual bool getEffectName(char* /*name*/) { return false; }
    virtual bool getVendorString(char* /*text*/) { return false; }
    virtual bool getProductString(char* /*text*/) { return false; }
    virtual Int32 getVendorVersion() { return 0; }
    virtual Int32 canDo(char* /*text*/) { return 0; }
    // effVendorSpecific: extensions of single hosts, 0 for those not known.
    virtual IntPtr vendorSpecific(Int32 /*index*/, IntPtr /*value*/, void* /*ptr*/, float /*opt*/) {
        return 0;
    }
    virtual Int32 getVstVersion() { return kVstVersion; }
    virtual Int32 getCurrentMidiProgram() { return -1; }

    // [editor] Asks the host to make the editor's window width x height;
    // true when the host did.
    bool sizeWindow(Int32 width, Int32 height);

protected:
    // Replaces *place by a new record of channelCount zeroed speakers.
    static bool allocateArrangement(VstSpeakerArrangement** place, Int32 channelCount);
    // Replaces *place by a copy of source (type, count and speakers).
    static bool matchArrangement(VstSpeakerArrangement** place,
                                 const VstSpeakerArrangement* source);
    static void deleteArrangement(VstSpeakerArrangement** place);
};

}  // namespace vst
