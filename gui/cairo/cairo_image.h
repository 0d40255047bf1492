// A decoded picture held as a cairo image surface.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <memory>

#include "gui/platform_image.h"

namespace gui {

class CairoImage : public PlatformImage {
public:
    explicit CairoImage(cairo_surface_t* decoded) : surface(decoded) {}
    ~CairoImage() override { cairo_surface_destroy(surface); }
    CairoImage(const CairoImage&) = delete;
    CairoImage& operator=(const CairoImage&) = delete;

    int width() const override { return cairo_image_surface_get_width(surface); }
    int height() const override { return cairo_image_surface_get_height(surface); }
    cairo_surface_t* get() const { return surface; }

private:
    cairo_surface_t* surface;
};

// The PNG in the bytes decoded by cairo, or null when it is not one.
std::unique_ptr<PlatformImage> decodePngWithCairo(const unsigned char* data, std::size_t size);

}  // namespace gui
