#include <cstring>

#include "gui/cairo/cairo_image.h"
#include "gui/cairo/frame_painter.h"
#include "gui/headless/headless_canvas.h"

namespace gui {

namespace {

class CairoCanvas : public HeadlessCanvas {
public:
    CairoCanvas(PlatformFrameOwner& owner, const CRect& size) : painter(owner, size) {}

    void invalidRect(const CRect& rect) override { painter.invalidRect(rect); }
    std::vector<CRect> paintPending() override { return painter.paintPending(); }
    int width() const override { return cairo_image_surface_get_width(painter.image()); }
    int height() const override { return cairo_image_surface_get_height(painter.image()); }

    std::uint32_t pixel(int x, int y) const override {
        cairo_surface_t* image = painter.image();
        const unsigned char* row =
            cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
        std::uint32_t value;
        std::memcpy(&value, row + 4 * x, sizeof value);
        return value & 0xffffffu;
    }

private:
    FramePainter painter;
};

}  // namespace

std::unique_ptr<HeadlessCanvas> makeHeadlessCanvas(PlatformFrameOwner& owner, const CRect& size) {
    return std::make_unique<CairoCanvas>(owner, size);
}

std::unique_ptr<PlatformImage> decodePngForHeadlessCanvas(const unsigned char* data,
                                                          std::size_t size) {
    return decodePngWithCairo(data, size);
}

}  // namespace gui
