// The effect's editor: the artwork with one slider and one text display per
// parameter, bound to the parameters in both directions.
//
// Thread tags as in vst/audio_effect.h. setParameter is [any]: it can come
// from the audio thread, so it only stores the value; the controls take it
// at the next idle, or at once when the call comes on the editor thread.
#pragma once

#include <atomic>
#include <cstdint>

#include "gui/aeff_gui_editor.h"
#include "gui/control_listener.h"
#include "plugin/parameters.h"

class ParameterFormatter;

namespace gui {
class CBitmap;
class CControl;
class CFrame;
}  // namespace gui

class SDEditor : public gui::AEffGUIEditor, public gui::CControlListener {
public:
    static constexpr int kNumControls = 2 * kNumParams;

    // formatter is the effect's: the displays' texts come from it.
    SDEditor(vst::AudioEffect* effect, ParameterFormatter* formatter);
    ~SDEditor() override;

    // [editor]
    bool open(void* parentWindow) override;
    void close() override;
    void idle() override;
    // [any]
    void setParameter(vst::Int32 index, float value) override;
    // [editor]
    void valueChanged(gui::CControl* control) override;

    // [editor] Entry i: the slider of parameter i; entry i + 12: its display.
    // Meaningful only while open.
    gui::CControl* getControl(int entry) const { return controls[entry]; }

private:
    void createControls(gui::CFrame& target, gui::CBitmap* handle);
    void showValue(int index, float value);
    void applyPendingValues();

    gui::CControl* controls[kNumControls] = {};
    gui::CBitmap* background;
    ParameterFormatter* formatter;

    // The newest value of each parameter from setParameter, and which ones
    // the controls have not shown yet.
    std::atomic<float> latestValues[kNumParams] = {};
    std::atomic<bool> pendingValues[kNumParams] = {};
    std::atomic<bool> anyPending{false};
    // The open editor's thread (platform::currentThreadId); 0 while closed.
    std::atomic<std::uintptr_t> editorThread{0};
    static_assert(std::atomic<float>::is_always_lock_free);
    static_assert(std::atomic<std::uintptr_t>::is_always_lock_free);
};
