// The editor base that ties a toolkit frame to the VST 2.4 editor interface:
// the rectangle, idle, edit gestures, keys, the wheel and the knob mode.
//
// Thread tags as in vst/audio_effect.h; every operation here is [editor]
// except getRect ([any]).
#pragma once

#include <cstdint>

#include "gui/editor_interface.h"
#include "vst/aeff_editor.h"
#include "vst/vst_abi.h"

namespace gui {

class AEffGUIEditor : public vst::AEffEditor, public VSTGUIEditorInterface {
public:
    // Attaches itself to effect as its editor.
    explicit AEffGUIEditor(vst::AudioEffect* effect);
    ~AEffGUIEditor() override;

    bool getRect(vst::ERect** rect) override;
    // Redraws the controls that changed, unless called from inside doIdleStuff.
    void idle() override;
    bool onKeyDown(vst::VstKeyCode& key) override;
    bool onKeyUp(vst::VstKeyCode& key) override;
    bool onWheel(float distance) override;
    bool setKnobMode(vst::Int32 mode) override;

    void doIdleStuff() override;
    int getKnobMode() const override;
    bool beginEdit(int tag) override;
    bool endEdit(int tag) override;
    CFrame* getFrame() const override { return frame; }

protected:
    vst::ERect rect{};
    CFrame* frame = nullptr;

private:
    std::uint32_t lastTicks;
    bool inIdle = false;
};

}  // namespace gui
