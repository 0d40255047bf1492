#include "gui/control.h"

#include <algorithm>

#include "gui/control_listener.h"
#include "gui/editor_interface.h"
#include "gui/frame.h"

namespace gui {

CControl::CControl(const CRect& controlSize, CControlListener* controlListener, int controlTag,
                   CBitmap* controlBackground)
    : CView(controlSize), listener(controlListener), tag(controlTag) {
    setBackground(controlBackground);
}

void CControl::setValue(float newValue) {
    // Written so that a NaN lands on the minimum instead of staying NaN.
    const float clamped = newValue > getMin() ? std::min(newValue, getMax()) : getMin();
    if (clamped == value) return;
    value = clamped;
    setDirty();
}

void CControl::changeByUser(float newValue) {
    const float before = value;
    setValue(newValue);
    if (value != before && listener != nullptr) listener->valueChanged(this);
}

void CControl::beginEdit() {
    if (listener != nullptr) listener->controlBeginEdit(this);
    if (frame != nullptr && frame->getEditor() != nullptr) frame->getEditor()->beginEdit(tag);
}

void CControl::endEdit() {
    if (listener != nullptr) listener->controlEndEdit(this);
    if (frame != nullptr && frame->getEditor() != nullptr) frame->getEditor()->endEdit(tag);
}

}  // namespace gui
