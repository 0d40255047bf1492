// What views draw with. Each drawing backend implements it (cairo on Linux,
// GDI+ on Windows); views never see the backend.
#pragma once

#include "gui/geometry.h"

namespace gui {

class CBitmap;

enum CHoriTxtAlign { kLeftText = 0, kCenterText, kRightText };

struct CFontDesc {
    const char* name = "Arial";
    double size = 9;  // em size in pixels
};

class CDrawContext {
public:
    virtual ~CDrawContext() = default;
    virtual void fillRect(const CRect& rect, const CColor& color) = 0;
    // Draws the part of bitmap that starts at sourceOffset into dest; a 0 x 0
    // bitmap draws nothing.
    virtual void drawBitmap(const CBitmap& bitmap, const CRect& dest, CPoint sourceOffset) = 0;
    // One line of text, vertically centred in box and cut at its edges.
    virtual void drawString(const char* text, const CRect& box, const CFontDesc& font,
                            const CColor& color, CHoriTxtAlign align, bool antialias) = 0;
};

}  // namespace gui
