// The editor's window: a background, the views added to it, and the
// window-system frame behind it. The frame owns its views; releasing the
// frame closes the window and destroys them.
#pragma once

#include <memory>
#include <vector>

#include "gui/platform_frame.h"
#include "gui/view.h"

namespace gui {

class VSTGUIEditorInterface;

class CFrame : public CView, private PlatformFrameOwner {
public:
    // [editor] Opens a child window of parent, a native window of the host.
    CFrame(const CRect& size, void* parent, VSTGUIEditorInterface* editor);
    ~CFrame() override;

    void setBackgroundColor(CColor color);
    // Takes over the caller's reference to view.
    bool addView(CView* view);
    int getNbViews() const { return static_cast<int>(views.size()); }
    CView* getView(int index) const { return views[static_cast<std::size_t>(index)]; }

    // [editor] Asks the window to repaint every dirty view, handles pending
    // window events and paints.
    void idle();
    void invalid() { invalidRect(size); }
    void invalidRect(const CRect& rect);

    // Keys go to the focus view (the control last clicked); 1 when used, -1 if not.
    int onKeyDown(const KeyPress& key);
    int onKeyUp(const KeyPress& key);
    // The wheel acts on the view under the mouse's last known position.
    bool onWheel(float distance);
    void setFocusView(CView* view) { focusView = view; }

    VSTGUIEditorInterface* getEditor() const { return editor; }
    PlatformFrame* getPlatformFrame() const { return platformFrame.get(); }

    void draw(CDrawContext& context) override;
    using CView::onWheel;

    // The window system's input, in frame coordinates; public so that tests
    // can act as the window system.
    void platformOnMouseDown(CPoint where, CButtonState buttons) override;
    void platformOnMouseMoved(CPoint where, CButtonState buttons) override;
    void platformOnMouseUp(CPoint where, CButtonState buttons) override;
    void platformOnMouseWheel(CPoint where, float distance, CButtonState buttons) override;
    void platformDrawRect(CDrawContext& context, const CRect& rect) override;

private:
    CView* viewAt(CPoint where) const;

    VSTGUIEditorInterface* editor;
    CColor backgroundColor = kWhiteCColor;
    std::vector<CView*> views;
    CView* mouseDownView = nullptr;
    CView* focusView = nullptr;
    CPoint lastMouse{-1, -1};
    CButtonState lastButtons = 0;
    std::unique_ptr<PlatformFrame> platformFrame;
};

}  // namespace gui
