// The module resources the tests run with: plain generated pictures of the
// artwork's sizes at every scale, so that the tests do not depend on the
// real artwork. The background's colour changes with x and y, so a wrong
// offset shows.
#pragma once

#include <cstdint>

namespace test_resources {

constexpr std::uint32_t kKnobColor = 0xfac800;

// 0xRRGGBB of the generated background at (x, y).
std::uint32_t backgroundPixel(int x, int y);

// Hands the pictures to the platform layer as the module's resources.
void install();

// While false, every lookup misses, as in a module without resources.
void setAvailable(bool available);
// While false, only the artwork of scale 1 is found.
void setScaledAvailable(bool available);
// While true, "back.png" is found but is not a PNG.
void setCorrupt(bool corrupt);

}  // namespace test_resources
