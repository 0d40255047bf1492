// The window-system side of a frame. Each backend implements it in its own
// folder and makes it through gui::Backend (gui/backend.h).
#pragma once

#include "gui/draw_context.h"
#include "gui/geometry.h"
#include "gui/mouse.h"

namespace gui {

// What a backend calls on the frame it serves; all on the editor thread.
class PlatformFrameOwner {
public:
    // Paint rect (already clipped to it) with the frame's contents.
    virtual void platformDrawRect(CDrawContext& context, const CRect& rect) = 0;
    virtual void platformOnMouseDown(CPoint where, CButtonState buttons) = 0;
    virtual void platformOnMouseMoved(CPoint where, CButtonState buttons) = 0;
    virtual void platformOnMouseUp(CPoint where, CButtonState buttons) = 0;
    virtual void platformOnMouseWheel(CPoint where, float distance, CButtonState buttons) = 0;

protected:
    ~PlatformFrameOwner() = default;
};

class PlatformFrame {
public:
    virtual ~PlatformFrame() = default;  // closes the window and frees all it holds
    // [editor] Repaint rect at the next idle.
    virtual void invalidRect(const CRect& rect) = 0;
    // [editor] Handle every pending window event without blocking, then
    // paint what was invalidated.
    virtual void idle() = 0;
    // [editor] The frame's own window as its window system names it (an X11
    // Window id), for hosts that embed it by that name; null where there is none.
    virtual void* nativeWindow() const { return nullptr; }
    // [editor] A file descriptor that becomes readable when window events
    // arrive, for hosts that run the editor from their own event loop and
    // call idle when it does; -1 where there is none.
    virtual int eventFileDescriptor() const { return -1; }
};

}  // namespace gui
