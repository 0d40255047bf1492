// A horizontal slider: a handle bitmap moving over a piece of background
// artwork. Dragging moves the handle with the mouse (Shift divides the
// movement by ten), a click on the groove moves the handle there, Ctrl+click
// resets to the default value, the wheel steps by the wheel increment, and
// the arrow keys do the same while the slider has the frame's focus.
#pragma once

#include "gui/control.h"

namespace gui {

enum CSliderStyle { kLeft = 1 << 0, kRight = 1 << 1, kHorizontal = 1 << 2 };

class CHorizontalSlider : public CControl {
public:
    // minPos and maxPos are the frame x of the handle's left edge at the two
    // ends; the background is drawn from backgroundOffset.
    CHorizontalSlider(const CRect& size, CControlListener* listener, int tag, int minPos,
                      int maxPos, CBitmap* handle, CBitmap* background, CPoint backgroundOffset,
                      int style = kLeft | kHorizontal);
    ~CHorizontalSlider() override;

    void setOffsetHandle(CPoint offset);
    // Where the handle stands for the current value, in frame coordinates.
    CRect getHandleRect() const;

    void draw(CDrawContext& context) override;
    CMouseEventResult onMouseDown(CPoint where, CButtonState buttons) override;
    CMouseEventResult onMouseMoved(CPoint where, CButtonState buttons) override;
    CMouseEventResult onMouseUp(CPoint where, CButtonState buttons) override;
    bool onWheel(CPoint where, float distance, CButtonState buttons) override;
    int onKeyDown(const KeyPress& key) override;

private:
    float valueAt(int handleLeft) const;
    float fineFactor(CButtonState buttons) const;

    int minPos;
    int maxPos;
    CBitmap* handle;
    CPoint backgroundOffset;
    CPoint handleOffset;
    int style;

    // The drag in progress: movement counts from the anchor, which moves
    // whenever fine adjustment is switched on or off.
    bool dragging = false;
    int anchorX = 0;
    float anchorValue = 0.0f;
    bool anchorFine = false;
    int lastX = 0;
};

}  // namespace gui
