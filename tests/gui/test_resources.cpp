#include "test_resources.h"

#include <cairo.h>

#include <span>
#include <vector>

#include "editor/editor_layout.h"
#include "platform/embedded_resources.h"

namespace test_resources {

namespace {

bool resourcesAvailable = true;
bool backCorrupt = false;

std::vector<unsigned char> encode(cairo_surface_t* surface) {
    std::vector<unsigned char> bytes;
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            auto* out = static_cast<std::vector<unsigned char>*>(closure);
            out->insert(out->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(surface);
    return bytes;
}

std::vector<unsigned char> makeBackground() {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, editor_layout::kWidth, editor_layout::kHeight);
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    for (int y = 0; y < editor_layout::kHeight; ++y)
        for (int x = 0; x < editor_layout::kWidth; ++x) data[y * stride + x] = backgroundPixel(x, y);
    cairo_surface_mark_dirty(surface);
    return encode(surface);
}

std::vector<unsigned char> makeKnob() {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, editor_layout::kHandleWidth, editor_layout::kHandleHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0xfa / 255.0, 0xc8 / 255.0, 0.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return encode(surface);
}

std::span<const platform::EmbeddedResource> standIns() {
    static const std::vector<unsigned char> back = makeBackground();
    static const std::vector<unsigned char> knob = makeKnob();
    static const unsigned char notPng[] = "not a picture";
    static const platform::EmbeddedResource pictures[] = {
        {"back.png", "PNG", back.data(), back.size()},
        {"knob.png", "PNG", knob.data(), knob.size()}};
    static const platform::EmbeddedResource corrupt[] = {
        {"back.png", "PNG", notPng, sizeof notPng},
        {"knob.png", "PNG", knob.data(), knob.size()}};
    if (!resourcesAvailable) return {};
    return backCorrupt ? std::span(corrupt) : std::span(pictures);
}

}  // namespace

std::uint32_t backgroundPixel(int x, int y) {
    return (static_cast<std::uint32_t>(x % 256) << 16) | (static_cast<std::uint32_t>(y) << 8) |
           0x40u;
}

void setAvailable(bool available) { resourcesAvailable = available; }

void setCorrupt(bool corrupt) { backCorrupt = corrupt; }

void install() { platform::useEmbeddedResources(&standIns); }

}  // namespace test_resources
