#include <gtest/gtest.h>

#include "decoded_image.h"
#include "editor/editor_layout.h"
#include "platform/module_resources.h"

namespace {

struct Lookup {
    const char* name;
    const char* type;
    int width;
    int height;
};

// Offsets in a PNG file: 8-byte signature, then the IHDR chunk's length,
// type, width and height, then these.
constexpr std::size_t kHeaderBitDepth = 24;
constexpr std::size_t kHeaderColourType = 25;

constexpr int kBackW = editor_layout::kWidth;
constexpr int kBackH = editor_layout::kHeight;
constexpr int kKnobW = editor_layout::kHandleWidth;
constexpr int kKnobH = editor_layout::kHandleHeight;

// The editor's bitmaps are 8-bit RGB without alpha: the PNG header says so
// (bit depth 8, colour type 2), and they decode without alpha.
TEST(FoundResource, DecodesToItsSizeWithoutAlphaWhateverTheCaseOfNameAndType) {
    const Lookup lookups[] = {
        {"back.png", "PNG", kBackW, kBackH}, {"BACK.PNG", "png", kBackW, kBackH},
        {"Back.Png", "pNg", kBackW, kBackH}, {"knob.png", "PNG", kKnobW, kKnobH},
        {"KNOB.png", "Png", kKnobW, kKnobH}, {"back-1.5x.png", "PNG", 524, 300},
        {"KNOB-1.5X.PNG", "png", 15, 20},    {"back-2x.png", "PNG", 698, 400},
        {"Knob-2x.png", "PNG", 20, 26},
    };
    for (const Lookup& lookup : lookups) {
        SCOPED_TRACE(::testing::Message() << lookup.name << " / " << lookup.type);
        platform::ResourceBytes bytes = platform::findModuleResource(lookup.name, lookup.type);
        ASSERT_NE(bytes.data, nullptr);
        ASSERT_GT(bytes.size, kHeaderColourType);
        EXPECT_EQ(bytes.data[kHeaderBitDepth], 8);
        EXPECT_EQ(bytes.data[kHeaderColourType], 2);
        DecodedImage image = decodePng(bytes);
        ASSERT_TRUE(image.decoded);
        EXPECT_EQ(image.width, lookup.width);
        EXPECT_EQ(image.height, lookup.height);
        EXPECT_FALSE(image.hasAlpha);
    }
}

TEST(MissingResource, AnswersNullAndZero) {
    const struct {
        const char* name;
        const char* type;
    } misses[] = {
        {"back", "PNG"},     {"back.pn", "PNG"},    {"back.png.bak", "PNG"}, {"ack.png", "PNG"},
        {"back.png", "BMP"}, {"back.png", "PN"},    {"back.png", ""},        {"", "PNG"},
        {nullptr, "PNG"},    {"knob.png", nullptr},
    };
    for (const auto& miss : misses) {
        platform::ResourceBytes bytes = platform::findModuleResource(miss.name, miss.type);
        EXPECT_EQ(bytes.data, nullptr)
            << (miss.name ? miss.name : "(null)") << " / " << (miss.type ? miss.type : "(null)");
        EXPECT_EQ(bytes.size, 0u);
    }
}

}  // namespace
