#include "gui/frame.h"

#include "gui/backend.h"
#include "gui/bitmap.h"

namespace gui {

CFrame::CFrame(const CRect& frameSize, void* parent, VSTGUIEditorInterface* frameEditor)
    : CView(frameSize), editor(frameEditor) {
    frame = this;
    if (const Backend* backend = currentBackend())
        platformFrame = backend->createFrame(*this, frameSize, parent);
}

CFrame::~CFrame() {
    // The window goes first, so that nothing paints a view being destroyed.
    platformFrame.reset();
    for (CView* view : views) view->forget();
}

void CFrame::setBackgroundColor(CColor color) {
    backgroundColor = color;
    invalid();
}

bool CFrame::addView(CView* view) {
    if (view == nullptr) return false;
    view->attached(this);
    views.push_back(view);
    invalidRect(view->getViewSize());
    return true;
}

void CFrame::invalidRect(const CRect& rect) {
    if (platformFrame) platformFrame->invalidRect(rect.intersected(size));
}

void CFrame::idle() {
    if (isDirty()) {
        invalid();
        setDirty(false);
    }
    for (CView* view : views) {
        if (view->isDirty()) {
            invalidRect(view->getViewSize());
            view->setDirty(false);
        }
    }
    if (platformFrame) platformFrame->idle();
}

void CFrame::draw(CDrawContext& context) { platformDrawRect(context, size); }

void CFrame::platformDrawRect(CDrawContext& context, const CRect& rect) {
    context.fillRect(rect, backgroundColor);
    if (background != nullptr) context.drawBitmap(*background, rect, rect.getTopLeft());
    for (CView* view : views) {
        if (view->getViewSize().rectOverlap(rect)) view->draw(context);
    }
}

CView* CFrame::viewAt(CPoint where) const {
    // The view added last lies on top.
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        if ((*it)->getViewSize().pointInside(where)) return *it;
    }
    return nullptr;
}

void CFrame::platformOnMouseDown(CPoint where, CButtonState buttons) {
    lastMouse = where;
    lastButtons = buttons;
    if (mouseDownView != nullptr) return;  // a second button during a drag
    CView* view = viewAt(where);
    if (view != nullptr && view->onMouseDown(where, buttons) == CMouseEventResult::handled)
        mouseDownView = view;
}

void CFrame::platformOnMouseMoved(CPoint where, CButtonState buttons) {
    lastMouse = where;
    lastButtons = buttons;
    if (mouseDownView != nullptr) mouseDownView->onMouseMoved(where, buttons);
}

void CFrame::platformOnMouseUp(CPoint where, CButtonState buttons) {
    lastMouse = where;
    lastButtons = buttons;
    CView* view = mouseDownView;
    mouseDownView = nullptr;
    if (view != nullptr) view->onMouseUp(where, buttons);
}

void CFrame::platformOnMouseWheel(CPoint where, float distance, CButtonState buttons) {
    lastMouse = where;
    CView* view = viewAt(where);
    if (view != nullptr && mouseDownView == nullptr) view->onWheel(where, distance, buttons);
}

bool CFrame::onWheel(float distance) {
    CView* view = viewAt(lastMouse);
    if (view == nullptr || mouseDownView != nullptr) return false;
    return view->onWheel(lastMouse, distance, lastButtons & (kShift | kControl | kAlt));
}

int CFrame::onKeyDown(const KeyPress& key) {
    return focusView != nullptr ? focusView->onKeyDown(key) : -1;
}

int CFrame::onKeyUp(const KeyPress& key) {
    return focusView != nullptr ? focusView->onKeyUp(key) : -1;
}

}  // namespace gui
