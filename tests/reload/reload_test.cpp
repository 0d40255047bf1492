// Hosts unload a plug-in and load it again in one process (after a scan,
// between sessions). The plug-in stays resident instead, so each load finds
// the libraries' caches and its own process-wide state as the last one left
// them, and a reload costs no memory.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hosting/hosted_effect.h"
#include "parameters/parameters.h"
#include "harness/loaded_plugin.h"
#include "tests/support/heap_usage.h"
#include "tests/support/xvfb_display.h"

// Xlib last: its macros would spoil the headers above.
#include <X11/Xlib.h>

namespace {

constexpr int kReloads = 20;
// What twenty reloads may add to the heap: well below what a single reload
// cost while the libraries' caches went with the plug-in.
constexpr std::size_t kHeapGrowthBound = 64 * 1024;
constexpr int kFrames = 4096;

// Everything a host can see of one load: its texts and what it renders.
struct LoadReport {
    std::vector<std::string> texts;
    std::vector<float> rendered;
    bool operator==(const LoadReport&) const = default;
};

void renderInto(const host::HostedEffect& effect, std::vector<float>& out) {
    std::vector<float> left(kFrames), right(kFrames), outLeft(kFrames), outRight(kFrames);
    for (int i = 0; i < kFrames; ++i) {
        left[i] = 0.5f * static_cast<float>(std::cos(0.01 * i));
        right[i] = 0.25f * static_cast<float>(std::sin(0.003 * i + 0.5));
    }
    float* inputs[2] = {left.data(), right.data()};
    float* outputs[2] = {outLeft.data(), outRight.data()};
    effect.processReplacing(inputs, outputs, kFrames);
    out.insert(out.end(), outLeft.begin(), outLeft.end());
    out.insert(out.end(), outRight.begin(), outRight.end());
}

// One load: texts, the editor opened, painted and closed on parent, and
// renders of two settings; then the instance closed and the library let go.
LoadReport driveOneLoad(Window parent) {
    const std::unique_ptr<host::HostedEffect> effect = testing_support::effectOfItsOwnLoad();

    LoadReport report;
    for (int index = 0; index < kNumParams; ++index) {
        report.texts.push_back(effect->parameterName(index));
        report.texts.push_back(effect->parameterLabel(index));
        report.texts.push_back(effect->parameterDisplay(index));
    }
    for (int program = 0; program < kNumPrograms; ++program)
        report.texts.push_back(effect->programName(program));

    EXPECT_EQ(effect->dispatch(vst::effEditOpen, 0, 0,
                               reinterpret_cast<void*>(static_cast<std::uintptr_t>(parent))),
              1);
    effect->dispatch(vst::effEditIdle);
    effect->setParameter(kRezo1, 0.7f);
    effect->dispatch(vst::effEditIdle);
    effect->dispatch(vst::effEditClose);

    renderInto(*effect, report.rendered);
    effect->setParameter(kBits, 0.2f);
    effect->setParameter(kFreq, 0.6f);
    effect->setParameter(kInterpol, 0.5f);
    renderInto(*effect, report.rendered);
    return report;
}

bool stillLoaded(const char* path) {
    void* handle = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) dlclose(handle);
    return handle != nullptr;
}

TEST(Reload, TwentyReloadsBehaveAsTheFirstLoadAndCostNoMemory) {
    REQUIRE_XVFB();
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    const Window parent =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 349, 200, 0, 0, 0);
    XMapWindow(display, parent);
    XSync(display, False);

    const LoadReport first = driveOneLoad(parent);
    ASSERT_FALSE(first.rendered.empty());
    EXPECT_TRUE(stillLoaded(CRUMBLER_PLUGIN_PATH)) << "the plug-in left the process";
    const std::size_t heapBefore = testing_support::heapBytesInUse();
    for (int reload = 1; reload <= kReloads; ++reload)
        ASSERT_TRUE(driveOneLoad(parent) == first) << "load " << reload + 1;
    const std::size_t heapAfter = testing_support::heapBytesInUse();
    EXPECT_LE(heapAfter, heapBefore + kHeapGrowthBound)
        << "grew by " << (heapAfter - heapBefore) << " bytes over " << kReloads << " reloads";

    XDestroyWindow(display, parent);
    XCloseDisplay(display);
}

}  // namespace
