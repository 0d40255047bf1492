// Paints a frame's invalidated rectangles into an image of the frame's
// size. The image is what the window shows (the X11 backend copies from it)
// and what the headless backend hands to tests, so both show the same pixels.
#pragma once

#include <cairo.h>

#include <vector>

#include "gui/dirty_region.h"
#include "gui/platform_frame.h"

namespace gui {

class FramePainter {
public:
    FramePainter(PlatformFrameOwner& owner, const CRect& size);
    ~FramePainter();
    FramePainter(const FramePainter&) = delete;
    FramePainter& operator=(const FramePainter&) = delete;

    void invalidRect(const CRect& rect) { pending.add(rect.intersected(bounds)); }
    // Repaints what was invalidated and answers the rectangles painted.
    std::vector<CRect> paintPending();
    cairo_surface_t* image() const { return surface; }
    // The mean colour of the image's outermost pixels, which a window larger
    // than the frame shows around it.
    CColor borderColour() const;

private:
    PlatformFrameOwner& owner;
    CRect bounds;
    cairo_surface_t* surface;
    DirtyRegion pending;
};

}  // namespace gui
