#include "gui/cairo/frame_painter.h"

#include "gui/cairo/cairo_draw_context.h"

namespace gui {

FramePainter::FramePainter(PlatformFrameOwner& frameOwner, const CRect& size)
    : owner(frameOwner),
      bounds{0, 0, size.getWidth(), size.getHeight()},
      surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.getWidth(), size.getHeight())) {
    // The first paint covers the whole frame.
    invalidRect(bounds);
}

FramePainter::~FramePainter() { cairo_surface_destroy(surface); }

std::vector<CRect> FramePainter::paintPending() {
    std::vector<CRect> painted = pending.take();
    if (painted.empty()) return painted;
    cairo_t* cr = cairo_create(surface);
    CairoDrawContext context(cr);
    for (const CRect& rect : painted) {
        cairo_save(cr);
        cairo_rectangle(cr, rect.left, rect.top, rect.getWidth(), rect.getHeight());
        cairo_clip(cr);
        owner.platformDrawRect(context, rect);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return painted;
}

}  // namespace gui
