// A rectangle of the frame that draws itself and may take mouse and key
// input. Views mark themselves dirty; the frame redraws dirty views at its
// next idle.
#pragma once

#include "gui/base_object.h"
#include "gui/draw_context.h"
#include "gui/geometry.h"
#include "gui/key_press.h"
#include "gui/mouse.h"

namespace gui {

class CBitmap;
class CFrame;

class CView : public CBaseObject {
public:
    explicit CView(const CRect& size);
    ~CView() override;

    virtual void draw(CDrawContext& context) = 0;

    virtual CMouseEventResult onMouseDown(CPoint /*where*/, CButtonState /*buttons*/) {
        return CMouseEventResult::notHandled;
    }
    virtual CMouseEventResult onMouseMoved(CPoint /*where*/, CButtonState /*buttons*/) {
        return CMouseEventResult::notHandled;
    }
    virtual CMouseEventResult onMouseUp(CPoint /*where*/, CButtonState /*buttons*/) {
        return CMouseEventResult::notHandled;
    }
    virtual bool onWheel(CPoint /*where*/, float /*distance*/, CButtonState /*buttons*/) {
        return false;
    }
    // 1 when the key was used, -1 when not.
    virtual int onKeyDown(const KeyPress& /*key*/) { return -1; }
    virtual int onKeyUp(const KeyPress& /*key*/) { return -1; }

    const CRect& getViewSize() const { return size; }
    void setDirty(bool state = true) { dirty = state; }
    bool isDirty() const { return dirty; }

    // Holds a reference to the bitmap (null for none).
    void setBackground(CBitmap* bitmap);
    CBitmap* getBackground() const { return background; }

    // Set by the frame the view is added to.
    void attached(CFrame* owner) { frame = owner; }
    CFrame* getFrame() const { return frame; }

protected:
    CRect size;
    CBitmap* background = nullptr;
    CFrame* frame = nullptr;
    bool dirty = false;
};

}  // namespace gui
