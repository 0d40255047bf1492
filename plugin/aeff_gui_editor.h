// The editor as the VST 2.4 interface sees it: the effect's editor opcodes
// go to SDEditor, and what SDEditor asks of its host goes to the effect.
// It also chooses the editor's scale (editor/scale_choice.h) from the
// user's setting, the host's scale request and the desktop, and tells the
// host when the window's size changes.
//
// Thread tags as in vst/audio_effect.h; every operation here is [editor]
// except setParameter ([any]), setHostScaleFactor (see there) and getRect:
// [any] once the scale is chosen, which its first call before an open does,
// on the thread hosts ask from before opening, their user-interface thread.
#pragma once

#include <atomic>
#include <optional>

#include "editor/editor_host.h"
#include "editor/sd_editor.h"
#include "vst/aeff_editor.h"
#include "vst/vst_abi.h"

namespace vst {
class AudioEffectX;
}

class AEffGUIEditor final : public vst::AEffEditor, private EditorHost {
public:
    // Attaches itself to effect as its editor.
    explicit AEffGUIEditor(vst::AudioEffectX* effect);

    // The rectangle at the scale chosen, which the first call chooses when
    // the editor has not opened yet.
    bool getRect(vst::ERect** rect) override;
    bool open(void* parentWindow) override;
    void close() override;
    void idle() override;
    bool onKeyDown(vst::VstKeyCode& key) override;
    bool onKeyUp(vst::VstKeyCode& key) override;
    bool onWheel(float distance) override;
    bool setKnobMode(vst::Int32 mode) override;
    void setParameter(vst::Int32 index, float value) override;

    // The host's scale request (vst_abi.h, kScaleRequestIndex): 1 when
    // factor is a scale factor, 0 when it is not a positive finite number.
    // An open editor takes the new scale at once on the editor thread, at
    // its next idle when the request comes on another.
    vst::IntPtr setHostScaleFactor(float factor);

    SDEditor& getEditor() { return editor; }

private:
    void setParameterAutomated(int index, float value) override;
    bool beginEdit(int index) override;
    bool endEdit(int index) override;
    float getParameter(int index) override;
    float getSampleRate() override;
    void masterIdle() override;

    // Chooses the scale for a window in parent (null: not known yet) and
    // draws the editor at it.
    void applyScale(void* parent);
    // Asks the host to resize its window when it was told another size.
    void tellHostTheSize();

    vst::AudioEffectX& owner;
    SDEditor editor;
    vst::ERect rect{};
    std::optional<double> hostFactor;
    bool scaleChosen = false;
    // The size the host was last told, by getRect or a resize request.
    bool sizeReported = false;
    vst::ERect reported{};
    // A scale request that came on another thread while the editor was open.
    std::atomic<float> pendingFactor{0.0f};
    std::atomic<bool> factorPending{false};
};
