// A PNG resource decoded by the drawing library the editor's bitmaps use:
// cairo, or GDI+ on Windows (decoded_image_cairo.cpp, decoded_image_gdiplus.cpp).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/module_resources.h"

struct Rgb {
    int r, g, b;
};

struct DecodedImage {
    bool decoded = false;
    int width = 0;
    int height = 0;
    bool hasAlpha = false;              // as the decoder took the picture
    std::vector<std::uint32_t> pixels;  // row by row, 0x??RRGGBB

    Rgb at(int x, int y) const;
    int luma(int x, int y) const;
};

DecodedImage decodePng(platform::ResourceBytes bytes);
