#include "gui/cairo/frame_painter.h"

#include <cmath>
#include <cstdint>
#include <cstring>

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

CColor FramePainter::borderColour() const {
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    double sums[3] = {};  // red, green, blue
    int count = 0;
    const auto add = [&](int x, int y) {
        std::uint32_t pixel;  // CAIRO_FORMAT_RGB24: 0x00RRGGBB in native order
        std::memcpy(&pixel, data + y * stride + x * 4, sizeof pixel);
        for (int channel = 0; channel < 3; ++channel)
            sums[channel] += (pixel >> (16 - 8 * channel)) & 0xffu;
        ++count;
    };
    for (int x = 0; x < width; ++x) {
        add(x, 0);
        if (height > 1) add(x, height - 1);
    }
    for (int y = 1; y + 1 < height; ++y) {
        add(0, y);
        if (width > 1) add(width - 1, y);
    }
    if (count == 0) return {0, 0, 0, 255};
    const auto mean = [&](int channel) {
        return static_cast<unsigned char>(std::lround(sums[channel] / count));
    };
    return {mean(0), mean(1), mean(2), 255};
}

}  // namespace gui
