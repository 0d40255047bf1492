#include "gui/horizontal_slider.h"

#include <cmath>

#include "gui/bitmap.h"
#include "gui/control_listener.h"
#include "gui/frame.h"

namespace gui {

namespace {

constexpr float kFineDivisor = 10.0f;

}  // namespace

CHorizontalSlider::CHorizontalSlider(const CRect& sliderSize, CControlListener* sliderListener,
                                     int sliderTag, int handleMinPos, int handleMaxPos,
                                     CBitmap* handleBitmap, CBitmap* sliderBackground,
                                     CPoint offset, int sliderStyle)
    : CControl(sliderSize, sliderListener, sliderTag, sliderBackground),
      minPos(handleMinPos),
      maxPos(handleMaxPos),
      handle(handleBitmap),
      backgroundOffset(offset),
      style(sliderStyle) {
    if (handle != nullptr) handle->remember();
}

CHorizontalSlider::~CHorizontalSlider() {
    if (handle != nullptr) handle->forget();
}

void CHorizontalSlider::setOffsetHandle(CPoint offset) {
    handleOffset = offset;
    setDirty();
}

CRect CHorizontalSlider::getHandleRect() const {
    const float position = (style & kRight) != 0 ? 1.0f - value : value;
    const int travel = maxPos - minPos;
    const int left = minPos + static_cast<int>(std::floor(position * static_cast<float>(travel)));
    const int top = size.top + handleOffset.y;
    const int width = handle != nullptr ? handle->getWidth() : 0;
    const int height = handle != nullptr ? handle->getHeight() : 0;
    return {left, top, left + width, top + height};
}

float CHorizontalSlider::valueAt(int handleLeft) const {
    const int travel = maxPos - minPos;
    if (travel <= 0) return value;
    const float position = static_cast<float>(handleLeft - minPos) / static_cast<float>(travel);
    return (style & kRight) != 0 ? 1.0f - position : position;
}

float CHorizontalSlider::fineFactor(CButtonState buttons) const {
    return (buttons & kZoomModifier) != 0 ? kFineDivisor : 1.0f;
}

void CHorizontalSlider::draw(CDrawContext& context) {
    if (background != nullptr) context.drawBitmap(*background, size, backgroundOffset);
    if (handle != nullptr) context.drawBitmap(*handle, getHandleRect(), {0, 0});
    setDirty(false);
}

CMouseEventResult CHorizontalSlider::onMouseDown(CPoint where, CButtonState buttons) {
    if ((buttons & kLButton) == 0) return CMouseEventResult::notHandled;
    if (listener != nullptr && listener->controlModifierClicked(this, buttons) != 0)
        return CMouseEventResult::handled;
    if (frame != nullptr) frame->setFocusView(this);
    beginEdit();
    if ((buttons & kDefaultValueModifier) != 0) {
        changeByUser(defaultValue);
        endEdit();
        return CMouseEventResult::handled;
    }
    const CRect handleRect = getHandleRect();
    if (!handleRect.pointInside(where)) {
        // The groove: the handle jumps so that its middle is under the mouse.
        const int halfHandle = handleRect.getWidth() / 2;
        changeByUser(valueAt(where.x - halfHandle));
    }
    dragging = true;
    anchorX = where.x;
    anchorValue = value;
    anchorFine = (buttons & kZoomModifier) != 0;
    lastX = where.x;
    return CMouseEventResult::handled;
}

CMouseEventResult CHorizontalSlider::onMouseMoved(CPoint where, CButtonState buttons) {
    if (!dragging) return CMouseEventResult::notHandled;
    const bool fine = (buttons & kZoomModifier) != 0;
    if (fine != anchorFine) {
        anchorX = lastX;
        anchorValue = value;
        anchorFine = fine;
    }
    lastX = where.x;
    const int travel = (style & kRight) != 0 ? minPos - maxPos : maxPos - minPos;
    if (travel == 0) return CMouseEventResult::handled;
    const float moved =
        static_cast<float>(where.x - anchorX) / (static_cast<float>(travel) * fineFactor(buttons));
    changeByUser(anchorValue + moved);
    return CMouseEventResult::handled;
}

CMouseEventResult CHorizontalSlider::onMouseUp(CPoint where, CButtonState buttons) {
    if (!dragging) return CMouseEventResult::notHandled;
    onMouseMoved(where, buttons);
    dragging = false;
    endEdit();
    return CMouseEventResult::handled;
}

bool CHorizontalSlider::onWheel(CPoint /*where*/, float distance, CButtonState buttons) {
    beginEdit();
    changeByUser(value + distance * wheelInc / fineFactor(buttons));
    endEdit();
    return true;
}

int CHorizontalSlider::onKeyDown(const KeyPress& key) {
    float distance = 0.0f;
    if (key.name == KeyName::right || key.name == KeyName::up) distance = 1.0f;
    if (key.name == KeyName::left || key.name == KeyName::down) distance = -1.0f;
    if (distance == 0.0f) return -1;
    onWheel({}, distance, key.shift ? kShift : 0);
    return 1;
}

}  // namespace gui
