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

constexpr int kBackW = editor_layout::kWidth;
constexpr int kBackH = editor_layout::kHeight;
constexpr int kKnobW = editor_layout::kHandleWidth;
constexpr int kKnobH = editor_layout::kHandleHeight;

// cairo decodes a PNG without an alpha channel to RGB24: the editor's
// bitmaps must be plain RGB.
TEST(FoundResource, DecodesToItsSizeWithoutAlphaWhateverTheCaseOfNameAndType) {
    const Lookup lookups[] = {
        {"back.png", "PNG", kBackW, kBackH}, {"BACK.PNG", "png", kBackW, kBackH},
        {"Back.Png", "pNg", kBackW, kBackH}, {"knob.png", "PNG", kKnobW, kKnobH},
        {"KNOB.png", "Png", kKnobW, kKnobH},
    };
    for (const Lookup& lookup : lookups) {
        SCOPED_TRACE(::testing::Message() << lookup.name << " / " << lookup.type);
        platform::ResourceBytes bytes = platform::findModuleResource(lookup.name, lookup.type);
        ASSERT_NE(bytes.data, nullptr);
        ASSERT_GT(bytes.size, 0u);
        DecodedImage image = decodePng(bytes);
        ASSERT_TRUE(image.decoded);
        EXPECT_EQ(image.width, lookup.width);
        EXPECT_EQ(image.height, lookup.height);
        EXPECT_EQ(image.format, CAIRO_FORMAT_RGB24);
    }
}

TEST(MissingResource, AnswersNullAndZero) {
    const struct {
        const char* name;
        const char* type;
    } misses[] = {
        {"back", "PNG"},      {"back.pn", "PNG"},  {"back.png.bak", "PNG"}, {"ack.png", "PNG"},
        {"back.png", "BMP"},  {"back.png", "PN"},  {"back.png", ""},        {"", "PNG"},
        {nullptr, "PNG"},     {"knob.png", nullptr},
    };
    for (const auto& miss : misses) {
        platform::ResourceBytes bytes = platform::findModuleResource(miss.name, miss.type);
        EXPECT_EQ(bytes.data, nullptr) << (miss.name ? miss.name : "(null)") << " / "
                                       << (miss.type ? miss.type : "(null)");
        EXPECT_EQ(bytes.size, 0u);
    }
}

}  // namespace
