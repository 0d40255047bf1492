#include "editor_driver.h"

namespace editor_test {

void* EditorDriver::madeUpParent() {
    static int parent = 0;
    return &parent;
}

gui::HeadlessFrame& EditorDriver::window() {
    return *static_cast<gui::HeadlessFrame*>(frame()->getPlatformFrame());
}

gui::CHorizontalSlider& EditorDriver::slider(int index) {
    return *static_cast<gui::CHorizontalSlider*>(editor().getControl(index));
}

gui::CParamDisplay& EditorDriver::display(int index) {
    return *static_cast<gui::CParamDisplay*>(editor().getControl(index + kNumParams));
}

void EditorDriver::press(gui::CPoint where, gui::CButtonState modifiers) {
    frame()->platformOnMouseDown(where, gui::kLButton | modifiers);
}

void EditorDriver::drag(gui::CPoint where, gui::CButtonState modifiers) {
    frame()->platformOnMouseMoved(where, gui::kLButton | modifiers);
}

void EditorDriver::release(gui::CPoint where, gui::CButtonState modifiers) {
    frame()->platformOnMouseUp(where, gui::kLButton | modifiers);
}

gui::CPoint EditorDriver::handleCentre(int index) {
    const gui::CRect handle = slider(index).getHandleRect();
    return {(handle.left + handle.right) / 2, (handle.top + handle.bottom) / 2};
}

}  // namespace editor_test
