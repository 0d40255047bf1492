#include "gui/cairo/cairo_draw_context.h"

#include <cmath>

#include "gui/bitmap.h"
#include "gui/cairo/cairo_image.h"

namespace gui {

namespace {

double channel(unsigned char value) { return value / 255.0; }

void setColor(cairo_t* cr, const CColor& color) {
    cairo_set_source_rgba(cr, channel(color.red), channel(color.green), channel(color.blue),
                          channel(color.alpha));
}

void clipTo(cairo_t* cr, const CRect& rect) {
    cairo_rectangle(cr, rect.left, rect.top, rect.getWidth(), rect.getHeight());
    cairo_clip(cr);
}

}  // namespace

void CairoDrawContext::fillRect(const CRect& rect, const CColor& color) {
    cairo_save(cr);
    setColor(cr, color);
    cairo_rectangle(cr, rect.left, rect.top, rect.getWidth(), rect.getHeight());
    cairo_fill(cr);
    cairo_restore(cr);
}

void CairoDrawContext::drawBitmap(const CBitmap& bitmap, const CRect& dest, CPoint sourceOffset) {
    const auto* image = static_cast<const CairoImage*>(bitmap.getPlatformImage());
    if (image == nullptr) return;
    cairo_save(cr);
    clipTo(cr, dest);
    cairo_set_source_surface(cr, image->get(), dest.left - sourceOffset.x,
                             dest.top - sourceOffset.y);
    // Whole-pixel offsets keep the artwork sharp; no filtering is needed.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
}

void CairoDrawContext::drawString(const char* text, const CRect& box, const CFontDesc& font,
                                  const CColor& color, CHoriTxtAlign align, bool antialias) {
    if (text == nullptr || text[0] == '\0' || box.isEmpty()) return;
    cairo_save(cr);
    clipTo(cr, box);
    // Fontconfig answers the nearest installed family, the system's
    // sans-serif when the named one is missing.
    cairo_select_font_face(cr, font.name, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, font.size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options,
                                     antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);

    cairo_font_extents_t fontExtents;
    cairo_font_extents(cr, &fontExtents);
    cairo_text_extents_t textExtents;
    cairo_text_extents(cr, text, &textExtents);

    double x = box.left;
    if (align == kCenterText) x += std::floor((box.getWidth() - textExtents.x_advance) / 2.0);
    if (align == kRightText) x = box.right - textExtents.x_advance;
    const double baseline =
        box.top + std::round((box.getHeight() + fontExtents.ascent - fontExtents.descent) / 2.0);
    setColor(cr, color);
    cairo_move_to(cr, x, baseline);
    cairo_show_text(cr, text);
    cairo_restore(cr);
}

}  // namespace gui
