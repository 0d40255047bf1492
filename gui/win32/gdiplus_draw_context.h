// The drawing context on a GDI+ surface.
#pragma once

#include <windows.h>
#include <gdiplus.h>

#include "gui/draw_context.h"

namespace gui {

class GdiplusDrawContext : public CDrawContext {
public:
    explicit GdiplusDrawContext(Gdiplus::Graphics& target) : graphics(target) {}

    void fillRect(const CRect& rect, const CColor& color) override;
    void drawBitmap(const CBitmap& bitmap, const CRect& dest, CPoint sourceOffset) override;
    void drawString(const char* text, const CRect& box, const CFontDesc& font, const CColor& color,
                    CHoriTxtAlign align, bool antialias) override;

private:
    Gdiplus::Graphics& graphics;
};

}  // namespace gui
