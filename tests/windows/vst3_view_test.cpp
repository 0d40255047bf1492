// The VST3 bundle's view in a Windows host's window: attached to its HWND,
// kept going by a timer of the editor thread's message loop alone (a VST3
// host gives no idle calls), drawing what the VST 2.4 editor draws, its
// edits reaching the host, rescaled by the host's content scale, and gone
// without a trace when removed.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "editor/editor_layout.h"
#include "harness/loaded_plugin.h"
#include "harness/loaded_vst3.h"
#include "hosting/vst3/view_frame.h"
#include "parameters/parameters.h"
#include "tests/support/under_wine.h"
#include "tests/windows/host_window.h"

namespace {

using host::ControllerEvent;
using windows_test::pumpMessages;
using windows_test::Size;

constexpr Size kSizeAt1{349, 200};
constexpr Size kSizeAt2{698, 400};

// The host's loop turning for a while: messages only, the timer's among them.
void turn(DWORD milliseconds = 200) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < milliseconds) {
        pumpMessages();
        Sleep(5);
    }
}

class Vst3View : public ::testing::Test {
protected:
    void SetUp() override {
        host = windows_test::makeHostWindow();
        if (host == nullptr && testing_support::runningUnderWine())
            GTEST_SKIP() << "Wine has no display to make windows on: run under Xvfb";
        ASSERT_NE(host, nullptr) << "error " << GetLastError();
        instance = testing_support::vst3Instance(
            [this](const ControllerEvent& event) { heard.push_back(event); });
        frame = host::Held<host::ViewFrame>(
            new host::ViewFrame([this](vst3::IPlugView*, const vst3::ViewRect& size) {
                resizes.push_back({size.right - size.left, size.bottom - size.top});
                return true;
            }));
        view =
            host::Held<vst3::IPlugView>(instance->controller()->createView(vst3::kEditorViewType));
        ASSERT_TRUE(view);
        view->setFrame(frame.get());
    }

    void TearDown() override {
        view.reset();
        instance.reset();
        if (host != nullptr) DestroyWindow(host);
    }

    // The frame window the view opened in the host's window.
    HWND attach() {
        vst3::ViewRect size{};
        view->getSize(&size);
        EXPECT_EQ(view->attached(host, vst3::kPlatformTypeHWND), vst3::kResultOk);
        turn();
        return GetWindow(host, GW_CHILD);
    }

    HWND host = nullptr;
    std::unique_ptr<host::Vst3Instance> instance;
    host::Held<host::ViewFrame> frame;
    host::Held<vst3::IPlugView> view;
    std::vector<ControllerEvent> heard;
    std::vector<Size> resizes;
};

TEST_F(Vst3View, DrawsWhatTheVst2EditorDrawsInTheHostsWindow) {
    EXPECT_EQ(view->isPlatformTypeSupported(vst3::kPlatformTypeHWND), vst3::kResultTrue);
    EXPECT_EQ(view->isPlatformTypeSupported(vst3::kPlatformTypeX11EmbedWindowID),
              vst3::kResultFalse);
    std::vector<std::uint32_t> vst2Pixels;
    {
        std::unique_ptr<host::HostedEffect> effect = testing_support::startedEffect();
        ASSERT_EQ(effect->dispatch(vst::effEditOpen, 0, 0, host), 1);
        windows_test::idleEditor(*effect, 5);
        vst2Pixels =
            windows_test::windowPixels(GetWindow(host, GW_CHILD), kSizeAt1.width, kSizeAt1.height);
        effect->dispatch(vst::effEditClose);
        pumpMessages();
    }
    const HWND shown = attach();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(windows_test::frameSize(host), kSizeAt1);
    EXPECT_EQ(windows_test::windowPixels(shown, kSizeAt1.width, kSizeAt1.height), vst2Pixels);
    EXPECT_EQ(view->removed(), vst3::kResultOk);
}

TEST_F(Vst3View, ADragReachesTheHostAsOneEdit) {
    const HWND shown = attach();
    ASSERT_NE(shown, nullptr);
    // The handle stands at the right end of its groove: press its middle, drag left.
    const editor_layout::SliderRow& slider = editor_layout::kSliders[0];
    ASSERT_EQ(slider.parameter, kCutoff1);
    const int x0 = slider.maxPos + editor_layout::kHandleWidth / 2;
    const int y = (slider.slider.top + slider.slider.bottom) / 2;
    SendMessageA(shown, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x0, y));
    for (int x = x0 - 5; x >= x0 - 65; x -= 10) {
        SendMessageA(shown, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
        turn(40);
    }
    SendMessageA(shown, WM_LBUTTONUP, 0, MAKELPARAM(x0 - 65, y));
    turn(40);
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard.front().kind, ControllerEvent::Kind::beginEdit);
    EXPECT_EQ(heard.back().kind, ControllerEvent::Kind::endEdit);
    const ControllerEvent& last = heard[heard.size() - 2];
    ASSERT_EQ(last.kind, ControllerEvent::Kind::performEdit);
    EXPECT_EQ(last.id, static_cast<vst3::ParamID>(kCutoff1));
    EXPECT_LT(last.value, 1.0);
    EXPECT_EQ(instance->controller()->getParamNormalized(kCutoff1), last.value);
    EXPECT_EQ(view->removed(), vst3::kResultOk);
}

TEST_F(Vst3View, TakesTheHostsContentScaleWhileOpen) {
    ASSERT_NE(attach(), nullptr);
    auto scaling = host::queryOf<vst3::IPlugViewContentScaleSupport>(view.get());
    ASSERT_TRUE(scaling);
    EXPECT_EQ(scaling->setContentScaleFactor(2.0f), vst3::kResultTrue);
    turn();
    ASSERT_EQ(resizes.size(), 1u);
    EXPECT_EQ(resizes[0], kSizeAt2);
    EXPECT_EQ(windows_test::frameSize(host), kSizeAt2);
    EXPECT_EQ(view->removed(), vst3::kResultOk);
}

TEST_F(Vst3View, RemovedItLeavesNoWindowAndManyCyclesKeepNoObjects) {
    ASSERT_NE(attach(), nullptr);
    ASSERT_EQ(view->removed(), vst3::kResultOk);
    pumpMessages();
    EXPECT_EQ(GetWindow(host, GW_CHILD), nullptr);
    const DWORD objectsBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    for (int cycle = 0; cycle < 30; ++cycle) {
        ASSERT_EQ(view->attached(host, vst3::kPlatformTypeHWND), vst3::kResultOk);
        turn(40);
        ASSERT_EQ(view->removed(), vst3::kResultOk);
        pumpMessages();
    }
    EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), objectsBefore);
    EXPECT_EQ(GetWindow(host, GW_CHILD), nullptr) << "no frame is left behind";
}

}  // namespace
