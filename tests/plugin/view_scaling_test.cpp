// A host that scales editors, against the built library: the capability it
// asks for, its scale request, and the window size the editor then reports.
#include <gtest/gtest.h>

#include <limits>

#include "harness/loaded_plugin.h"
#include "tests/support/environment_variable.h"

namespace {

using namespace vst;

ERect rectOf(const host::HostedEffect& effect) {
    ERect* rect = nullptr;
    effect.dispatch(effEditGetRect, 0, 0, &rect);
    return rect != nullptr ? *rect : ERect{};
}

IntPtr scaleRequest(const host::HostedEffect& effect, float factor) {
    return effect.dispatch(effVendorSpecific, kScaleRequestIndex, kScaleRequestValue, nullptr,
                           factor);
}

TEST(ViewScaling, TheBuiltLibraryAnswersTheCapabilityAndTakesTheRequest) {
    auto effect = testing_support::startedEffect();
    char capability[] = "supportsViewDpiScaling";
    EXPECT_EQ(effect->dispatch(effCanDo, 0, 0, capability), 1);
    EXPECT_EQ(kScaleRequestIndex, 0x50726553);
    EXPECT_EQ(kScaleRequestValue, 0x41654373);

    const struct {
        float factor;
        IntPtr answer;
        int width, height;
    } requests[] = {
        {2.0f, 1, 698, 400},
        // Not a factor: refused, and the scale stays as it was.
        {0.0f, 0, 698, 400},
        {-2.0f, 0, 698, 400},
        {std::numeric_limits<float>::quiet_NaN(), 0, 698, 400},
        {1.5f, 1, 524, 300},
        {1.0f, 1, 349, 200},
        {1.25f, 1, 524, 300},
        {3.0f, 1, 698, 400},
        {0.75f, 1, 349, 200},
    };
    for (const auto& r : requests) {
        EXPECT_EQ(scaleRequest(*effect, r.factor), r.answer) << "factor " << r.factor;
        const ERect rect = rectOf(*effect);
        EXPECT_EQ(rect.right - rect.left, r.width) << "factor " << r.factor;
        EXPECT_EQ(rect.bottom - rect.top, r.height) << "factor " << r.factor;
    }
    // Other vendor-specific calls are not this request.
    EXPECT_EQ(effect->dispatch(effVendorSpecific, kScaleRequestIndex, 0, nullptr, 2.0f), 0);
    EXPECT_EQ(effect->dispatch(effVendorSpecific, 0, kScaleRequestValue, nullptr, 2.0f), 0);
    EXPECT_EQ(rectOf(*effect).right, 349);
}

// No display here: the editor opens without a window, and still tells the
// host its new size.
TEST(ViewScaling, AnOpenEditorAsksTheHostToResizeAndTheUsersSettingGoesFirst) {
    auto effect = testing_support::startedEffect();
    ASSERT_TRUE(effect->requestScale(1.5f));
    EXPECT_EQ(rectOf(*effect).right, 524);
    int parent = 0;
    ASSERT_EQ(effect->dispatch(effEditOpen, 0, 0, &parent), 1);
    EXPECT_FALSE(effect->takeSizeRequest());
    ASSERT_TRUE(effect->requestScale(2.0f));
    const std::optional<host::WindowSize> size = effect->takeSizeRequest();
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 698);
    EXPECT_EQ(size->height, 400);
    effect->dispatch(effEditClose);

    testing_support::setEnvironmentVariable("CRUMBLER_SCALE", "1");
    auto withSetting = testing_support::startedEffect();
    EXPECT_TRUE(withSetting->requestScale(2.0f));
    EXPECT_EQ(rectOf(*withSetting).right, 349);
    testing_support::setEnvironmentVariable("CRUMBLER_SCALE", nullptr);
}

}  // namespace
