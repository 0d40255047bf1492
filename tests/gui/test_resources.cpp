#include "test_resources.h"

#include <strings.h>

#include <vector>

#include "editor/editor_layout.h"
#include "plain_png.h"
#include "platform/module_resources.h"

namespace test_resources {

namespace {

bool resourcesAvailable = true;
bool backCorrupt = false;

std::vector<unsigned char> makeBackground() {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < editor_layout::kHeight; ++y)
        for (int x = 0; x < editor_layout::kWidth; ++x) pixels.push_back(backgroundPixel(x, y));
    return encodePlainPng(editor_layout::kWidth, editor_layout::kHeight, pixels);
}

std::vector<unsigned char> makeKnob() {
    const std::vector<std::uint32_t> pixels(
        static_cast<std::size_t>(editor_layout::kHandleWidth * editor_layout::kHandleHeight),
        kKnobColor);
    return encodePlainPng(editor_layout::kHandleWidth, editor_layout::kHandleHeight, pixels);
}

}  // namespace

std::uint32_t backgroundPixel(int x, int y) {
    return (static_cast<std::uint32_t>(x % 256) << 16) | (static_cast<std::uint32_t>(y) << 8) |
           0x40u;
}

void setAvailable(bool available) { resourcesAvailable = available; }

void setCorrupt(bool corrupt) { backCorrupt = corrupt; }

}  // namespace test_resources

namespace platform {

ResourceBytes findModuleResource(const char* name, const char* type) {
    static const std::vector<unsigned char> back = test_resources::makeBackground();
    static const std::vector<unsigned char> knob = test_resources::makeKnob();
    static const unsigned char notPng[] = "not a picture";
    if (!test_resources::resourcesAvailable || strcasecmp(type, "PNG") != 0) return {};
    if (strcasecmp(name, "back.png") == 0) {
        if (test_resources::backCorrupt) return {notPng, sizeof notPng};
        return {back.data(), back.size()};
    }
    if (strcasecmp(name, "knob.png") == 0) return {knob.data(), knob.size()};
    return {};
}

}  // namespace platform
