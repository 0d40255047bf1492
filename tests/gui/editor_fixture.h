// Effects with their editors on the headless backend, driven the way a host
// and a user drive them: through the dispatcher, setParameter and the
// frame's mouse entries. The test's thread is the editor thread.
#pragma once

#include <memory>
#include <vector>

#include "editor/sd_editor.h"
#include "gui/frame.h"
#include "gui/headless/headless_frame.h"
#include "gui/horizontal_slider.h"
#include "gui/param_display.h"
#include "plugin/aeff_gui_editor.h"
#include "plugin/crumbler.h"

namespace editor_test {

// What an effect told the host; a resize request as index width, value height.
struct HostEvent {
    enum class Kind { automate, beginEdit, endEdit, idle, sizeWindow };
    Kind kind;
    int index;
    float value;
    bool operator==(const HostEvent&) const = default;
};

class TestEffect {
public:
    TestEffect();
    ~TestEffect();

    vst::IntPtr dispatch(vst::Int32 opcode, vst::Int32 index = 0, vst::IntPtr value = 0,
                         void* ptr = nullptr, float opt = 0.0f);
    void setParameter(int index, float value);
    float getParameter(int index);

    bool open();  // on a made-up parent window
    void close() { dispatch(vst::effEditClose); }
    void idle() { dispatch(vst::effEditIdle); }
    // The scale request of a host that scales editors; its answer.
    vst::IntPtr requestScale(float factor);
    // The editor's rectangle as effEditGetRect answers it.
    vst::ERect rect();

    Crumbler& effect() { return *crumbler; }
    SDEditor& editor();
    gui::CFrame* frame();
    gui::HeadlessFrame& window();
    gui::CHorizontalSlider& slider(int index);
    gui::CParamDisplay& display(int index);

    // Mouse gestures in frame coordinates.
    void press(gui::CPoint where, gui::CButtonState modifiers = 0);
    void drag(gui::CPoint where, gui::CButtonState modifiers = 0);
    void release(gui::CPoint where, gui::CButtonState modifiers = 0);
    // The middle of the handle of parameter index as it stands.
    gui::CPoint handleCentre(int index);

    std::vector<HostEvent> events;

private:
    static vst::IntPtr VST_CALL hostCallback(vst::AEffect* effect, vst::Int32 opcode,
                                             vst::Int32 index, vst::IntPtr value, void* ptr,
                                             float opt);
    Crumbler* crumbler;
};

}  // namespace editor_test
