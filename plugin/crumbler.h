// The effect as a VST 2.4 host drives it: an adapter from the VST 2.4 layer
// onto the effect core (core/effect_core.h), which holds the values, the
// programs and the chain. It owns the toolbox, which finds and reads the
// factory bank, and tells the editor of every value stored.
//
// Thread tags as in vst/audio_effect.h: [audio], [any], [editor].
#pragma once

#include <memory>

#include "core/effect_core.h"
#include "core/parameter_listener.h"
#include "vst/audio_effect_x.h"

class PluginTools;

class Crumbler : public vst::AudioEffectX, private core::ParameterListener {
public:
    explicit Crumbler(vst::HostCallback callback);
    ~Crumbler() override;

    // [audio]
    void processReplacing(float** inputs, float** outputs, vst::Int32 frames) override;

    // [any] Parameters: stored quantised in the current program and in
    // paramValues, and passed on to the editor.
    void setParameter(vst::Int32 index, float value) override;
    float getParameter(vst::Int32 index) override;

    // [any] Programs.
    vst::Int32 getProgram() override;
    void setProgram(vst::Int32 program) override;
    void setProgramName(char* name) override;
    void getProgramName(char* name) override;

    // [any] Texts for the host, at most 8 characters and a NUL.
    void getParameterLabel(vst::Int32 index, char* label) override;
    void getParameterDisplay(vst::Int32 index, char* text) override;
    void getParameterName(vst::Int32 index, char* text) override;
    bool getProgramNameIndexed(vst::Int32 category, vst::Int32 index, char* text) override;

    // [any] Speaker arrangements are recorded, never acted on.
    bool setSpeakerArrangement(vst::VstSpeakerArrangement* input,
                               vst::VstSpeakerArrangement* output) override;
    bool getSpeakerArrangement(vst::VstSpeakerArrangement** input,
                               vst::VstSpeakerArrangement** output) override;

    // [any] Identity.
    bool getEffectName(char* name) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    vst::Int32 getVendorVersion() override;

    // [any] Yes to a host that offers to scale the editor, no answer to the rest.
    vst::Int32 canDo(char* text) override;
    // The host's scale request goes to the editor; others are not known.
    vst::IntPtr vendorSpecific(vst::Int32 index, vst::IntPtr value, void* ptr, float opt) override;

    // [any] Long form for the host, short form for the editor's displays; at
    // most 8 characters and a NUL. An index outside 0-11 leaves text as it was.
    virtual void formatParameter(int index, float value, char* text, bool shortForm);

private:
    void loadFactoryBank();
    void parameterStored(int index, float value) override;

    // The chain is never reset: a suspend and resume change nothing.
    core::EffectCore effect;
    std::unique_ptr<PluginTools> tools;
    vst::VstSpeakerArrangement* inputArrangement = nullptr;
    vst::VstSpeakerArrangement* outputArrangement = nullptr;
};
