#include "gui/headless/headless_canvas.h"
#include "gui/win32/gdiplus_frame_painter.h"
#include "gui/win32/gdiplus_image.h"

namespace gui {

namespace {

class GdiplusCanvas : public HeadlessCanvas {
public:
    GdiplusCanvas(PlatformFrameOwner& owner, const CRect& size) : painter(owner, size) {}

    void invalidRect(const CRect& rect) override { painter.invalidRect(rect); }
    std::vector<CRect> paintPending() override { return painter.paintPending(); }
    int width() const override { return painter.area().getWidth(); }
    int height() const override { return painter.area().getHeight(); }
    std::uint32_t pixel(int x, int y) const override { return painter.pixel(x, y); }

private:
    GdiplusFramePainter painter;
};

}  // namespace

std::unique_ptr<HeadlessCanvas> makeHeadlessCanvas(PlatformFrameOwner& owner, const CRect& size) {
    return std::make_unique<GdiplusCanvas>(owner, size);
}

std::unique_ptr<PlatformImage> decodePngForHeadlessCanvas(const unsigned char* data,
                                                          std::size_t size) {
    return decodePngWithGdiplus(data, size);
}

}  // namespace gui
