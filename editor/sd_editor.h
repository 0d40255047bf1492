// The effect's editor: the artwork with one slider and one text display per
// parameter, bound to the parameters in both directions. It knows no plug-in
// format: whoever runs it passes on the host's editor calls and answers its
// EditorHost (each edition's editor binding, plugin/aeff_gui_editor.h for
// VST 2.4); keys arrive as gui::KeyPress, which each edition translates to.
//
// [any] may be called on any thread, [editor] only on the thread that opened
// the editor. setParameter is [any]: it can come
// from the audio thread, so it only stores the value; the controls take it
// at the next idle, or at once when the call comes on the editor thread.
// Everything else is [editor].
#pragma once

#include <atomic>
#include <cstdint>

#include "gui/control_listener.h"
#include "gui/editor_interface.h"
#include "gui/key_press.h"
#include "parameters/parameters.h"

class EditorHost;

namespace gui {
class CBitmap;
class CControl;
}  // namespace gui

class SDEditor : public gui::VSTGUIEditorInterface, public gui::CControlListener {
public:
    static constexpr int kNumControls = 2 * kNumParams;

    explicit SDEditor(EditorHost& host);
    ~SDEditor() override;
    SDEditor(const SDEditor&) = delete;
    SDEditor& operator=(const SDEditor&) = delete;

    // [any] The window's size: the background's, valid from construction on.
    int getWidth() const { return width; }
    int getHeight() const { return height; }

    // The editor is drawn at scale 1 until told otherwise; its host side
    // chooses the scale (editor/scale_choice.h). The scale is one of
    // editor_layout::kScales (another number means 1), and everything
    // follows it: artwork, controls, hit areas, drag distances, texts and
    // the window's size. An open editor is built again at the new size in
    // the same parent window. True when the scale changed; false, and the
    // scale stays, when it was the scale already or its artwork is missing.
    bool setScale(double scale);
    // [any] Whether the caller may change the editor now: it is closed, or
    // the caller is the thread it opened on.
    bool onEditorThread() const;

    // Builds the frame and its controls as a child window of parentWindow,
    // a native window of the host; a second open replaces the first.
    bool open(void* parentWindow);
    void close();
    bool isOpen() const { return frame != nullptr; }
    // Shows the values stored since the last idle, then redraws what changed,
    // unless called from inside doIdleStuff.
    void idle();
    // [any]
    void setParameter(int index, float value);

    // The host's keys and wheel go to the frame; true when a control used them.
    bool onKeyDown(const gui::KeyPress& key);
    bool onKeyUp(const gui::KeyPress& key);
    bool onWheel(float distance);
    // One knob mode for every editor in the process, as hosts set it.
    void setKnobMode(int mode);

    // What the toolkit asks of its editor.
    void doIdleStuff() override;
    int getKnobMode() const override;
    bool beginEdit(int tag) override;
    bool endEdit(int tag) override;
    gui::CFrame* getFrame() const override { return frame; }

    void valueChanged(gui::CControl* control) override;

    // Entry i: the slider of parameter i; entry i + 12: its display.
    // Meaningful only while open.
    gui::CControl* getControl(int entry) const { return controls[entry]; }

private:
    void createControls(gui::CFrame& target, gui::CBitmap* handle);
    // Destroys the frame and its controls, keeping the editor thread.
    void releaseFrame();
    void showValue(int index, float value);
    void applyPendingValues();

    EditorHost& host;
    gui::CControl* controls[kNumControls] = {};
    gui::CBitmap* background;
    gui::CFrame* frame = nullptr;
    void* parent = nullptr;  // of the open frame
    double scale = 1.0;
    int width;
    int height;
    // When doIdleStuff runs its next round, in platform ticks.
    std::uint32_t idleDueTicks;
    bool inIdle = false;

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
