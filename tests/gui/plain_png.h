// Writes pictures as PNG files without a drawing library: 8-bit RGB, no
// compression (stored deflate blocks), which every decoder reads.
#pragma once

#include <cstdint>
#include <vector>

namespace test_resources {

// pixels holds width x height values 0xRRGGBB, row by row.
std::vector<unsigned char> encodePlainPng(int width, int height,
                                          const std::vector<std::uint32_t>& pixels);

}  // namespace test_resources
