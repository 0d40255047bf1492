#include "test_resources.h"

#include <iterator>
#include <span>
#include <vector>

#include "editor/editor_layout.h"
#include "editor/scaled_layout.h"
#include "plain_png.h"
#include "platform/embedded_resources.h"

namespace test_resources {

namespace {

bool resourcesAvailable = true;
bool scaledAvailable = true;
bool backCorrupt = false;

std::vector<unsigned char> makeBackground(double scale) {
    const int width = editor_layout::scaledWidth(scale);
    const int height = editor_layout::scaledHeight(scale);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.push_back(backgroundPixel(x, y));
    return encodePlainPng(width, height, pixels);
}

std::vector<unsigned char> makeKnob(double scale) {
    const int width = editor_layout::scaledHandleWidth(scale);
    const int height = editor_layout::scaledHandleHeight(scale);
    const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height), kKnobColor);
    return encodePlainPng(width, height, pixels);
}

// Every scale's pictures, then the broken background, in one table whose
// entries a test switches off by where the answer starts and ends.
std::span<const platform::EmbeddedResource> standIns() {
    constexpr std::size_t kScales = std::size(editor_layout::kArtwork);
    static const std::vector<std::vector<unsigned char>> pictures = [] {
        std::vector<std::vector<unsigned char>> made;
        for (const editor_layout::Artwork& artwork : editor_layout::kArtwork) {
            made.push_back(makeBackground(artwork.scale));
            made.push_back(makeKnob(artwork.scale));
        }
        return made;
    }();
    static const unsigned char notPng[] = "not a picture";
    // The broken background comes first: a lookup takes the first entry of
    // a name, so a table that starts there shows it instead of the real one.
    static const std::vector<platform::EmbeddedResource> table = [] {
        std::vector<platform::EmbeddedResource> made{{"back.png", "PNG", notPng, sizeof notPng}};
        for (std::size_t i = 0; i < kScales; ++i) {
            const editor_layout::Artwork& artwork = editor_layout::kArtwork[i];
            made.push_back(
                {artwork.background, "PNG", pictures[2 * i].data(), pictures[2 * i].size()});
            made.push_back(
                {artwork.handle, "PNG", pictures[2 * i + 1].data(), pictures[2 * i + 1].size()});
        }
        return made;
    }();
    if (!resourcesAvailable) return {};
    const std::span<const platform::EmbeddedResource> all(table);
    // Scale 1 is the first of the artwork table: its two entries follow the broken one.
    const std::size_t end = scaledAvailable ? all.size() : 3;
    return backCorrupt ? all.subspan(0, end) : all.subspan(1, end - 1);
}

}  // namespace

std::uint32_t backgroundPixel(int x, int y) {
    return (static_cast<std::uint32_t>(x % 256) << 16) |
           (static_cast<std::uint32_t>(y % 256) << 8) | 0x40u;
}

void setAvailable(bool available) { resourcesAvailable = available; }

void setScaledAvailable(bool available) { scaledAvailable = available; }

void setCorrupt(bool corrupt) { backCorrupt = corrupt; }

void install() { platform::useEmbeddedResources(&standIns); }

}  // namespace test_resources
