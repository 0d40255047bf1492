// The editor as the VST 2.4 interface sees it: the effect's editor opcodes
// go to SDEditor, and what SDEditor asks of its host goes to the effect.
//
// Thread tags as in vst/audio_effect.h; every operation here is [editor]
// except getRect and setParameter ([any]).
#pragma once

#include "editor/editor_host.h"
#include "editor/sd_editor.h"
#include "vst/aeff_editor.h"
#include "vst/vst_abi.h"

class AEffGUIEditor final : public vst::AEffEditor, private EditorHost {
public:
    // Attaches itself to effect as its editor.
    explicit AEffGUIEditor(vst::AudioEffect* effect);

    bool getRect(vst::ERect** rect) override;
    bool open(void* parentWindow) override;
    void close() override;
    void idle() override;
    bool onKeyDown(vst::VstKeyCode& key) override;
    bool onKeyUp(vst::VstKeyCode& key) override;
    bool onWheel(float distance) override;
    bool setKnobMode(vst::Int32 mode) override;
    void setParameter(vst::Int32 index, float value) override;

    SDEditor& getEditor() { return editor; }

private:
    void setParameterAutomated(int index, float value) override;
    bool beginEdit(int index) override;
    bool endEdit(int index) override;
    float getParameter(int index) override;
    float getSampleRate() override;
    void masterIdle() override;

    SDEditor editor;
    vst::ERect rect{};
};
