#include "gui/win32/gdiplus_frame_painter.h"

#include <gdiplus.h>

#include "gui/win32/gdiplus_draw_context.h"

namespace gui {

GdiplusFramePainter::GdiplusFramePainter(PlatformFrameOwner& frameOwner, const CRect& size)
    : owner(frameOwner), bounds{0, 0, size.getWidth(), size.getHeight()} {
    memoryDc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = bounds.getWidth() > 0 ? bounds.getWidth() : 1;
    info.bmiHeader.biHeight = -(bounds.getHeight() > 0 ? bounds.getHeight() : 1);  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    backBuffer = CreateDIBSection(memoryDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (memoryDc != nullptr && backBuffer != nullptr) {
        previousBitmap = SelectObject(memoryDc, backBuffer);
        pixels = static_cast<const std::uint32_t*>(bits);
    }
    // The first paint covers the whole frame.
    invalidRect(bounds);
}

GdiplusFramePainter::~GdiplusFramePainter() {
    if (previousBitmap != nullptr) SelectObject(memoryDc, previousBitmap);
    if (backBuffer != nullptr) DeleteObject(backBuffer);
    if (memoryDc != nullptr) DeleteDC(memoryDc);
}

std::vector<CRect> GdiplusFramePainter::paintPending() {
    std::vector<CRect> painted = pending.take();
    if (painted.empty() || !session.started() || previousBitmap == nullptr) return painted;
    Gdiplus::Graphics graphics(memoryDc);
    graphics.SetPageUnit(Gdiplus::UnitPixel);
    GdiplusDrawContext context(graphics);
    for (const CRect& rect : painted) {
        graphics.SetClip(Gdiplus::Rect(rect.left, rect.top, rect.getWidth(), rect.getHeight()));
        owner.platformDrawRect(context, rect);
    }
    graphics.Flush(Gdiplus::FlushIntentionSync);
    return painted;
}

std::uint32_t GdiplusFramePainter::pixel(int x, int y) const {
    if (pixels == nullptr || !bounds.pointInside({x, y})) return 0;
    GdiFlush();
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(bounds.getWidth()) +
                  static_cast<std::size_t>(x)] &
           0xffffffu;
}

}  // namespace gui
