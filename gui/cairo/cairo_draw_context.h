// The drawing context on a cairo surface, shared by the Linux backends.
#pragma once

#include <cairo.h>

#include "gui/draw_context.h"

namespace gui {

class CairoDrawContext : public CDrawContext {
public:
    explicit CairoDrawContext(cairo_t* cairo) : cr(cairo) {}

    void fillRect(const CRect& rect, const CColor& color) override;
    void drawBitmap(const CBitmap& bitmap, const CRect& dest, CPoint sourceOffset) override;
    void drawString(const char* text, const CRect& box, const CFontDesc& font, const CColor& color,
                    CHoriTxtAlign align, bool antialias) override;

private:
    cairo_t* cr;
};

}  // namespace gui
