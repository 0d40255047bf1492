// The backend for tests: no window system. The frame is painted into an
// image at each idle; tests read the pixels and the rectangles painted, and
// play the window system by calling the frame's mouse entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/backend.h"
#include "gui/cairo/frame_painter.h"
#include "gui/platform_frame.h"

namespace gui {

class HeadlessFrame : public PlatformFrame {
public:
    HeadlessFrame(PlatformFrameOwner& owner, const CRect& size, void* parent);

    void invalidRect(const CRect& rect) override { painter.invalidRect(rect); }
    void idle() override;

    void* parent() const { return parentWindow; }
    int width() const;
    int height() const;
    // 0xRRGGBB of the pixel at (x, y) as last painted.
    std::uint32_t pixel(int x, int y) const;
    // The rectangles the last idle painted.
    const std::vector<CRect>& lastPainted() const { return painted; }
    int idleCount() const { return idles; }
    bool writePng(const std::string& path) const;

private:
    FramePainter painter;
    void* parentWindow;
    std::vector<CRect> painted;
    int idles = 0;
};

// The backend whose frames are HeadlessFrames; pictures decode with cairo.
const Backend& headlessBackend();

}  // namespace gui
