// The image a headless frame paints into, one implementation per drawing
// library: headless_canvas_cairo.cpp, headless_canvas_gdiplus.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "gui/platform_frame.h"
#include "gui/platform_image.h"

namespace gui {

class HeadlessCanvas {
public:
    virtual ~HeadlessCanvas() = default;

    virtual void invalidRect(const CRect& rect) = 0;
    // Repaints what was invalidated and answers the rectangles painted.
    virtual std::vector<CRect> paintPending() = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // 0xRRGGBB of the pixel at (x, y) as last painted.
    virtual std::uint32_t pixel(int x, int y) const = 0;
};

// An image of size.getWidth() x size.getHeight(), all of it invalid.
std::unique_ptr<HeadlessCanvas> makeHeadlessCanvas(PlatformFrameOwner& owner, const CRect& size);
// A picture decoded by the same drawing library; null when the bytes are not
// a PNG it can decode.
std::unique_ptr<PlatformImage> decodePngForHeadlessCanvas(const unsigned char* data,
                                                          std::size_t size);

}  // namespace gui
