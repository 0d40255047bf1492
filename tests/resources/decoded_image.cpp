#include "decoded_image.h"

Rgb DecodedImage::at(int x, int y) const {
    std::uint32_t pixel = pixels[static_cast<std::size_t>(y * width + x)];
    return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
            static_cast<int>(pixel & 0xFF)};
}

int DecodedImage::luma(int x, int y) const {
    Rgb c = at(x, y);
    return (c.r * 299 + c.g * 587 + c.b * 114) / 1000;
}
