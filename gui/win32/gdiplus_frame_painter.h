// Paints a frame's invalidated rectangles with GDI+ into a bitmap of the
// frame's size, in a memory device context. The bitmap is what the window
// shows (the Win32 backend copies from it) and what the headless backend
// hands to tests on Windows, so both show the same pixels.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "gui/dirty_region.h"
#include "gui/platform_frame.h"
#include "gui/win32/gdiplus_session.h"

namespace gui {

class GdiplusFramePainter {
public:
    GdiplusFramePainter(PlatformFrameOwner& owner, const CRect& size);
    ~GdiplusFramePainter();
    GdiplusFramePainter(const GdiplusFramePainter&) = delete;
    GdiplusFramePainter& operator=(const GdiplusFramePainter&) = delete;

    void invalidRect(const CRect& rect) { pending.add(rect.intersected(bounds)); }
    // Repaints what was invalidated and answers the rectangles painted.
    std::vector<CRect> paintPending();
    // The memory context holding the bitmap; null when none could be made.
    HDC image() const { return previousBitmap != nullptr ? memoryDc : nullptr; }
    const CRect& area() const { return bounds; }
    // 0xRRGGBB of the pixel at (x, y) as last painted.
    std::uint32_t pixel(int x, int y) const;

private:
    PlatformFrameOwner& owner;
    GdiplusSession session;
    CRect bounds;
    DirtyRegion pending;
    HDC memoryDc = nullptr;
    HBITMAP backBuffer = nullptr;
    HGDIOBJ previousBitmap = nullptr;
    const std::uint32_t* pixels = nullptr;  // top-down rows of the bitmap
};

}  // namespace gui
