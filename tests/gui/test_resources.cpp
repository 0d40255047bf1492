#include "test_resources.h"

#include <cairo.h>
#include <strings.h>

#include <vector>

#include "editor/editor_layout.h"
#include "editor/scaled_layout.h"
#include "platform/module_resources.h"

namespace test_resources {

namespace {

bool resourcesAvailable = true;
bool scaledAvailable = true;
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

std::vector<unsigned char> makeBackground(double scale) {
    const int width = editor_layout::scaledWidth(scale);
    const int height = editor_layout::scaledHeight(scale);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) data[y * stride + x] = backgroundPixel(x, y);
    cairo_surface_mark_dirty(surface);
    return encode(surface);
}

std::vector<unsigned char> makeKnob(double scale) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, editor_layout::scaledHandleWidth(scale),
                                   editor_layout::scaledHandleHeight(scale));
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0xfa / 255.0, 0xc8 / 255.0, 0.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return encode(surface);
}

}  // namespace

std::uint32_t backgroundPixel(int x, int y) {
    return (static_cast<std::uint32_t>(x % 256) << 16) | (static_cast<std::uint32_t>(y % 256) << 8) |
           0x40u;
}

void setAvailable(bool available) { resourcesAvailable = available; }

void setScaledAvailable(bool available) { scaledAvailable = available; }

void setCorrupt(bool corrupt) { backCorrupt = corrupt; }

}  // namespace test_resources

namespace platform {

ResourceBytes findModuleResource(const char* name, const char* type) {
    struct Pictures {
        std::vector<unsigned char> back, knob;
    };
    static const std::vector<Pictures> pictures = [] {
        std::vector<Pictures> made;
        for (const editor_layout::Artwork& artwork : editor_layout::kArtwork)
            made.push_back({test_resources::makeBackground(artwork.scale),
                            test_resources::makeKnob(artwork.scale)});
        return made;
    }();
    static const unsigned char notPng[] = "not a picture";
    if (!test_resources::resourcesAvailable || strcasecmp(type, "PNG") != 0) return {};
    if (strcasecmp(name, "back.png") == 0 && test_resources::backCorrupt)
        return {notPng, sizeof notPng};
    for (std::size_t i = 0; i < std::size(editor_layout::kArtwork); ++i) {
        const editor_layout::Artwork& artwork = editor_layout::kArtwork[i];
        if (artwork.scale != 1.0 && !test_resources::scaledAvailable) continue;
        if (strcasecmp(name, artwork.background) == 0)
            return {pictures[i].back.data(), pictures[i].back.size()};
        if (strcasecmp(name, artwork.handle) == 0)
            return {pictures[i].knob.data(), pictures[i].knob.size()};
    }
    return {};
}

}  // namespace platform
