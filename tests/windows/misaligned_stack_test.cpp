// The 32-bit DLL called the way hosts built by other compilers may call it:
// with the stack aligned to 4 bytes only. Every setting of the render table
// sounds as on an aligned stack, and a display text comes out whole.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/raw/raw_render.h"
#include "parameters/parameters.h"
#include "harness/loaded_plugin.h"
#include "tests/windows/misaligned_call.h"

namespace {

using namespace vst;

std::uint32_t argument(const void* pointer) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(pointer));
}

void processOffBy4(AEffect* effect, float** inputs, float** outputs, Int32 frames) {
    const std::uint32_t arguments[] = {argument(effect), argument(inputs), argument(outputs),
                                       static_cast<std::uint32_t>(frames)};
    windows_test::callWithStackOffBy4(reinterpret_cast<const void*>(effect->processReplacing),
                                      arguments, 4);
}

TEST(MisalignedStack, TheCallsAreMadeFourBytesOffAlignment) {
    const std::intptr_t stack = windows_test::callWithStackOffBy4(
        reinterpret_cast<const void*>(&windows_test::stackPointerAtCall), nullptr, 0);
    EXPECT_EQ(stack % 16, 4);
}

TEST(MisalignedStack, EverySettingSoundsAsOnAnAlignedStack) {
    for (const host::RenderSetting& setting : host::renderSettings()) {
        const auto aligned = testing_support::startedEffect();
        const auto misaligned = testing_support::startedEffect();
        std::string error;
        const std::vector<float> expected = host::renderSetting(*aligned, setting, error);
        ASSERT_FALSE(expected.empty()) << setting.name << ": " << error;
        EXPECT_EQ(host::renderSetting(*misaligned, setting, error, processOffBy4), expected)
            << setting.name;
    }
}

TEST(MisalignedStack, ADisplayTextComesOutWhole) {
    const auto effect = testing_support::startedEffect();
    effect->setParameter(kBits, 0.5f);
    char text[64] = {};
    const float noValue = 0.0f;
    std::uint32_t optBits = 0;
    std::memcpy(&optBits, &noValue, sizeof optBits);
    const std::uint32_t arguments[] = {argument(effect->record()),
                                       effGetParamDisplay,
                                       static_cast<std::uint32_t>(kBits),
                                       0,
                                       argument(text),
                                       optBits};
    windows_test::callWithStackOffBy4(reinterpret_cast<const void*>(effect->record()->dispatcher),
                                      arguments, 6);
    EXPECT_STREQ(text, "17.0");
}

}  // namespace
