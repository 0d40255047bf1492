// The toolbox's own operations; its kernels are tested with the engine.
#include "tools/plugin_tools.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>

#include "tests/support/box_recorder.h"

namespace {

TEST(PluginToolsTest, VendorStringIsExactlyTheMakersName) {
    PluginTools tools;
    // The buffer is filled with a marker so the last check can see where writing stopped. The name
    // has nine letters, so sizeof counts 10 with the terminator, and text[10] is the first byte
    // that must still be 'x'.
    char text[64];
    std::memset(text, 'x', sizeof text);
    EXPECT_TRUE(tools.getVendorString(text));
    EXPECT_STREQ(text, "Quillmoor");
    EXPECT_EQ(text[sizeof "Quillmoor"], 'x');
}

TEST(PluginToolsTest, ByteOrderSaysWhetherBigEndianWordsNeedSwapping) {
    PluginTools tools;
    tools.initByteOrder();
    EXPECT_EQ(tools.swapNeeded(), std::endian::native == std::endian::little);
    EXPECT_EQ(tools.bankImageData(), nullptr);
    EXPECT_EQ(tools.bankImageBytes(), 0u);
}

TEST(PluginToolsTest, SwapBytesReadsTheWordAsBigEndian) {
    // These are the bytes of 0x3F800000, the float 1.0, highest byte first. Copied into a word on
    // a little-endian machine they read as 0x0000803F, and the swap gives 0x3F800000 back.
    const unsigned char bigEndianOne[4] = {0x3F, 0x80, 0x00, 0x00};
    std::uint32_t word = 0;
    std::memcpy(&word, bigEndianOne, sizeof word);
    PluginTools::swapBytes(&word);
    EXPECT_EQ(std::bit_cast<float>(word), 1.0f);
}

TEST(PluginToolsTest, FormatPercentHasNoDecimals) {
    // 0.876 must give 88, so the value is rounded and not cut off. The cases -0.25 and 12.0 show
    // that nothing is clamped to the range 0 to 100.
    const std::pair<float, const char*> cases[] = {{0.333f, "33"},  {1.0f, "100"},
                                                   {0.0f, "0"},     {0.876f, "88"},
                                                   {-0.25f, "-25"}, {12.0f, "1200"}};
    for (const auto& [value, expected] : cases) {
        char text[32] = {};
        PluginTools::formatPercent(text, value);
        EXPECT_STREQ(text, expected) << value;
    }
}

TEST(PluginToolsTest, NoOperationAndReleasingNothingChangeNothing) {
    PluginTools tools;
    tools.initByteOrder();
    int a = 1;
    EXPECT_TRUE(tools.noOperation(&a, nullptr, &tools));
    EXPECT_EQ(a, 1);
    tools.releaseBankImage();
    EXPECT_EQ(tools.bankImageData(), nullptr);
    EXPECT_EQ(tools.bankImageBytes(), 0u);
}

TEST(PluginToolsTest, ShowErrorPassesCaptionAndTextToTheBox) {
    PluginTools tools;
    testing_support::BoxRecorder recorder;
    tools.showError("Crumbler 2.1: Load Error", "Preset file is corrupted.");
    // Comparing the whole vector also proves that exactly one box was shown.
    EXPECT_EQ(recorder.boxes, (std::vector<testing_support::ShownBox>{
                                  {"Crumbler 2.1: Load Error", "Preset file is corrupted."}}));
}

}  // namespace
