// The editor interface the effect base routes the editor opcodes to. The
// effect owns its editor (see AudioEffect::setEditor).
#pragma once

#include "vst/vst_abi.h"

namespace vst {

class AudioEffect;

// A key as the host sends it with effEditKeyDown / effEditKeyUp.
struct VstKeyCode {
    Int32 character;  // ASCII character, 0 when virt names the key
    unsigned char virt;
    unsigned char modifier;
};

class AEffEditor {
public:
    explicit AEffEditor(AudioEffect* owner) : effect(owner) {}
    virtual ~AEffEditor() = default;
    AEffEditor(const AEffEditor&) = delete;
    AEffEditor& operator=(const AEffEditor&) = delete;

    virtual AudioEffect* getEffect() { return effect; }
    // [any] Valid from construction on, so hosts can size a window first.
    virtual bool getRect(ERect** rect) {
        *rect = nullptr;
        return false;
    }
    // [editor]
    virtual bool open(void* parentWindow) {
        systemWindow = parentWindow;
        return false;
    }
    virtual void close() { systemWindow = nullptr; }
    virtual bool isOpen() { return systemWindow != nullptr; }
    virtual void idle() {}
    virtual bool onKeyDown(VstKeyCode& /*key*/) { return false; }
    virtual bool onKeyUp(VstKeyCode& /*key*/) { return false; }
    virtual bool onWheel(float /*distance*/) { return false; }
    virtual bool setKnobMode(Int32 /*mode*/) { return false; }
    // [any] The effect passes every stored parameter value here. Must only
    // record the value: it can run on the audio thread.
    virtual void setParameter(Int32 /*index*/, float /*value*/) {}

protected:
    AudioEffect* effect;
    void* systemWindow = nullptr;
};

}  // namespace vst
