#include "gui/headless/headless_frame.h"

#include <cstring>

#include "gui/cairo/cairo_image.h"
#include "gui/headless/headless_desktop_scale.h"

namespace gui {

HeadlessFrame::HeadlessFrame(PlatformFrameOwner& owner, const CRect& size, void* parent)
    : painter(owner, size), parentWindow(parent) {}

void HeadlessFrame::idle() {
    painted = painter.paintPending();
    ++idles;
}

int HeadlessFrame::width() const { return cairo_image_surface_get_width(painter.image()); }

int HeadlessFrame::height() const { return cairo_image_surface_get_height(painter.image()); }

std::uint32_t HeadlessFrame::pixel(int x, int y) const {
    cairo_surface_t* image = painter.image();
    const unsigned char* row =
        cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
    std::uint32_t value;
    std::memcpy(&value, row + 4 * x, sizeof value);
    return value & 0xffffffu;
}

bool HeadlessFrame::writePng(const std::string& path) const {
    return cairo_surface_write_to_png(painter.image(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

namespace {

const BackendOf<HeadlessFrame, decodePngWithCairo, headlessDesktopScaleFactor> backend;

}  // namespace

const Backend& headlessBackend() { return backend; }

}  // namespace gui
