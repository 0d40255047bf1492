#include "editor/sd_editor.h"

#include <bit>
#include <chrono>
#include <cstdint>
#include <thread>

#include "editor/display_conversions.h"
#include "editor/editor_host.h"
#include "editor/editor_layout.h"
#include "editor/scaled_layout.h"
#include "gui/bitmap.h"
#include "gui/frame.h"
#include "gui/horizontal_slider.h"
#include "gui/param_display.h"
#include "platform/editor_services.h"
#include "platform/thread_identity.h"

namespace {

constexpr gui::CColor toColor(editor_layout::Rgba c) { return {c.r, c.g, c.b, c.a}; }

constexpr gui::CRect toRect(const editor_layout::Rect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

constexpr const char* kDisplayFontName = "Arial";

// One knob mode for every editor in the process, as hosts set it.
std::atomic<int> knobMode{0};

constexpr std::uint32_t kIdleInterval = 100;  // milliseconds between idle rounds
constexpr std::uint32_t kIdleSlack = 50;      // run early when the due time is this close
constexpr auto kIdleSleep = std::chrono::milliseconds(4);

}  // namespace

SDEditor::SDEditor(EditorHost& editorHost)
    : host(editorHost),
      background(new gui::CBitmap(editor_layout::artworkFor(1.0).background)),
      width(background->getWidth()),
      height(background->getHeight()),
      idleDueTicks(platform::tickCount()) {
    platform::initialiseEditorServices();
}

SDEditor::~SDEditor() {
    // Hosts should close first; one that does not must not keep a window
    // whose controls call a destroyed editor.
    close();
    background->forget();
    platform::releaseEditorServices();
}

bool SDEditor::setScale(double newScale) {
    const editor_layout::Artwork& artwork = editor_layout::artworkFor(newScale);
    if (artwork.scale == scale) return false;
    auto* scaledBackground = new gui::CBitmap(artwork.background);
    if (scaledBackground->getWidth() == 0 || scaledBackground->getHeight() == 0) {
        scaledBackground->forget();
        return false;
    }
    // Built again without looking closed: the editor stays on its thread.
    const bool wasOpen = frame != nullptr;
    releaseFrame();
    background->forget();
    background = scaledBackground;
    scale = artwork.scale;
    width = background->getWidth();
    height = background->getHeight();
    if (wasOpen) open(parent);
    return true;
}

bool SDEditor::onEditorThread() const {
    const std::uintptr_t openOn = editorThread.load();
    return openOn == 0 || openOn == platform::currentThreadId();
}

bool SDEditor::open(void* parentWindow) {
    // Some hosts open twice without closing: the new window replaces the old.
    releaseFrame();
    editorThread.store(platform::currentThreadId());
    parent = parentWindow;

    auto* newFrame = new gui::CFrame({0, 0, width, height}, parentWindow, this);
    newFrame->setBackgroundColor(gui::kWhiteCColor);
    newFrame->setBackground(background);

    auto* handle = new gui::CBitmap(editor_layout::artworkFor(scale).handle);
    createControls(*newFrame, handle);
    handle->forget();
    frame = newFrame;

    // Values stored from here on reach the controls at the next idle.
    for (std::atomic<bool>& pending : pendingValues) pending.store(false);
    anyPending.store(false);
    for (int index = 0; index < kNumParams; ++index) {
        auto* display = static_cast<gui::CParamDisplay*>(controls[index + kNumParams]);
        display->setFont({kDisplayFontName, editor_layout::kDisplayFontSize * scale});
        display->setFontColor(toColor(editor_layout::kDisplayTextColor));
        display->setBackColor(toColor(editor_layout::kDisplayPanelColor));
        display->setFrameColor(toColor(editor_layout::kDisplayPanelColor));
        showValue(index, host.getParameter(index));
    }
    return true;
}

void SDEditor::createControls(gui::CFrame& target, gui::CBitmap* handle) {
    for (const editor_layout::SliderRow& layoutRow : editor_layout::kSliders) {
        const editor_layout::SliderRow row = editor_layout::scaled(layoutRow, scale);
        const gui::CRect size = toRect(row.slider);
        auto* slider = new gui::CHorizontalSlider(size, this, row.parameter, row.minPos, row.maxPos,
                                                  handle, background, size.getTopLeft(),
                                                  gui::kLeft | gui::kHorizontal);
        slider->setOffsetHandle({0, 0});
        target.addView(slider);
        controls[row.parameter] = slider;
    }
    for (const editor_layout::DisplayRow& layoutRow : editor_layout::kDisplays) {
        const editor_layout::DisplayRow row = editor_layout::scaled(layoutRow, scale);
        const gui::CRect size = toRect(row.display);
        auto* display = new gui::CParamDisplay(size, background, 0);
        display->setHoriAlign(gui::kLeftText);
        display->setBackOffset(size.getTopLeft());
        display->setAntialias(false);
        display->setValueToStringProc(editor::displayValueToString(row.conversion), &host);
        target.addView(display);
        controls[row.parameter + kNumParams] = display;
    }
}

void SDEditor::close() {
    if (frame == nullptr) return;
    editorThread.store(0);
    releaseFrame();
}

void SDEditor::releaseFrame() {
    gui::CFrame* closing = frame;
    frame = nullptr;
    if (closing != nullptr) closing->forget();
}

void SDEditor::idle() {
    if (frame == nullptr) return;
    applyPendingValues();
    if (!inIdle) frame->idle();
}

void SDEditor::setParameter(int index, float value) {
    if (index < 0 || index >= kNumParams) return;
    if (platform::currentThreadId() == editorThread.load(std::memory_order_relaxed)) {
        latestValues[index].store(value, std::memory_order_relaxed);
        if (frame != nullptr) showValue(index, value);
        return;
    }
    // A host may send a value over and over from its own threads: the value
    // the controls were last given, or will be at the next idle, needs no
    // news for the editor's thread.
    if (std::bit_cast<std::uint32_t>(latestValues[index].load(std::memory_order_relaxed)) ==
        std::bit_cast<std::uint32_t>(value))
        return;
    latestValues[index].store(value, std::memory_order_relaxed);
    pendingValues[index].store(true, std::memory_order_release);
    anyPending.store(true, std::memory_order_release);
}

void SDEditor::applyPendingValues() {
    if (!anyPending.exchange(false, std::memory_order_acquire)) return;
    for (int index = 0; index < kNumParams; ++index) {
        if (pendingValues[index].exchange(false, std::memory_order_acquire))
            showValue(index, latestValues[index].load(std::memory_order_relaxed));
    }
}

void SDEditor::showValue(int index, float value) {
    controls[index]->setValue(value);
    controls[index + kNumParams]->setValue(value);
}

void SDEditor::valueChanged(gui::CControl* control) {
    host.setParameterAutomated(control->getTag(), control->getValue());
    control->setDirty(true);
}

bool SDEditor::onKeyDown(const gui::KeyPress& key) {
    return frame != nullptr && frame->onKeyDown(key) == 1;
}

bool SDEditor::onKeyUp(const gui::KeyPress& key) {
    return frame != nullptr && frame->onKeyUp(key) == 1;
}

bool SDEditor::onWheel(float distance) { return frame != nullptr && frame->onWheel(distance); }

void SDEditor::setKnobMode(int mode) { knobMode.store(mode, std::memory_order_relaxed); }

int SDEditor::getKnobMode() const { return knobMode.load(std::memory_order_relaxed); }

bool SDEditor::beginEdit(int tag) { return host.beginEdit(tag); }

bool SDEditor::endEdit(int tag) { return host.endEdit(tag); }

void SDEditor::doIdleStuff() {
    // Ticks wrap after 49 days: compare by difference.
    const auto early = [this] {
        return static_cast<std::int32_t>(idleDueTicks - platform::tickCount());
    };
    if (early() > 0) {
        std::this_thread::sleep_for(kIdleSleep);
        if (early() >= static_cast<std::int32_t>(kIdleSlack)) return;
    }
    idle();
    idleDueTicks = platform::tickCount() + kIdleInterval;
    inIdle = true;
    host.masterIdle();
    inIdle = false;
}
