// A PNG resource decoded the way the editor's bitmaps decode it, with cairo.
#pragma once

#include <cstdint>
#include <vector>

#include <cairo.h>

#include "platform/module_resources.h"

struct Rgb {
    int r, g, b;
};

struct DecodedImage {
    bool decoded = false;
    int width = 0;
    int height = 0;
    cairo_format_t format = CAIRO_FORMAT_INVALID;
    std::vector<std::uint32_t> pixels;  // row by row, 0x??RRGGBB

    Rgb at(int x, int y) const;
    int luma(int x, int y) const;
};

DecodedImage decodePng(platform::ResourceBytes bytes);
