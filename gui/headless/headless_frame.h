// The backend for tests: no window system. The frame is painted into an
// image at each idle, by the drawing library the system's own backend uses
// (cairo, or GDI+ on Windows); tests read the pixels and the rectangles
// painted, and play the window system by calling the frame's mouse entries.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gui/backend.h"
#include "gui/headless/headless_canvas.h"
#include "gui/platform_frame.h"

namespace gui {

class HeadlessFrame : public PlatformFrame {
public:
    HeadlessFrame(PlatformFrameOwner& owner, const CRect& size, void* parent);

    void invalidRect(const CRect& rect) override { canvas->invalidRect(rect); }
    void idle() override;

    void* parent() const { return parentWindow; }
    int width() const { return canvas->width(); }
    int height() const { return canvas->height(); }
    // 0xRRGGBB of the pixel at (x, y) as last painted.
    std::uint32_t pixel(int x, int y) const { return canvas->pixel(x, y); }
    // The rectangles the last idle painted.
    const std::vector<CRect>& lastPainted() const { return painted; }
    int idleCount() const { return idles; }

private:
    std::unique_ptr<HeadlessCanvas> canvas;
    void* parentWindow;
    std::vector<CRect> painted;
    int idles = 0;
};

// The backend whose frames are HeadlessFrames; pictures decode with the
// canvas's drawing library.
const Backend& headlessBackend();

}  // namespace gui
