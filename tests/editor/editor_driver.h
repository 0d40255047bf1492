// The editor on the headless backend, driven the way a host and a user drive
// it, whatever binds it to a host: the controls, the frame's mouse entries
// and what reached the host. The test's thread is the editor thread.
#pragma once

#include <vector>

#include "editor/sd_editor.h"
#include "gui/frame.h"
#include "gui/headless/headless_frame.h"
#include "gui/horizontal_slider.h"
#include "gui/param_display.h"

namespace editor_test {

// What the editor's host was told; a resize request as index width, value height.
struct HostEvent {
    enum class Kind { automate, beginEdit, endEdit, idle, sizeWindow };
    Kind kind;
    int index;
    float value;
    bool operator==(const HostEvent&) const = default;
};

class EditorDriver {
public:
    virtual ~EditorDriver() = default;

    // As the host sets a parameter: stored, then shown.
    virtual void setParameter(int index, float value) = 0;
    virtual float getParameter(int index) = 0;
    virtual bool open() = 0;  // on a made-up parent window
    virtual void close() = 0;
    virtual void idle() = 0;
    virtual SDEditor& editor() = 0;

    gui::CFrame* frame() { return editor().getFrame(); }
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

protected:
    static void* madeUpParent();
};

}  // namespace editor_test
