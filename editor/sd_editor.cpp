#include "editor/sd_editor.h"

#include "editor/display_conversions.h"
#include "editor/editor_layout.h"
#include "gui/bitmap.h"
#include "gui/frame.h"
#include "gui/horizontal_slider.h"
#include "gui/param_display.h"
#include "platform/editor_services.h"
#include "plugin/parameter_format.h"
#include "vst/audio_effect.h"

namespace {

constexpr gui::CColor toColor(editor_layout::Rgba c) { return {c.r, c.g, c.b, c.a}; }

constexpr gui::CRect toRect(const editor_layout::Rect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

constexpr gui::CFontDesc kDisplayFont = {"Arial", 9};

}  // namespace

SDEditor::SDEditor(vst::AudioEffect* owner, ParameterFormatter* effectFormatter)
    : AEffGUIEditor(owner), background(new gui::CBitmap("back.png")), formatter(effectFormatter) {
    rect.right = static_cast<std::int16_t>(background->getWidth());
    rect.bottom = static_cast<std::int16_t>(background->getHeight());
}

SDEditor::~SDEditor() {
    // Hosts should close first; one that does not must not keep a window
    // whose controls call a destroyed editor.
    close();
    background->forget();
}

bool SDEditor::open(void* parentWindow) {
    // Some hosts open twice without closing: the new window replaces the old.
    close();
    AEffEditor::open(parentWindow);
    editorThread.store(platform::currentThreadId());
    const int width = background->getWidth();
    const int height = background->getHeight();

    auto* newFrame = new gui::CFrame({0, 0, width, height}, parentWindow, this);
    newFrame->setBackgroundColor(gui::kWhiteCColor);
    newFrame->setBackground(background);
    rect.right = static_cast<std::int16_t>(width);
    rect.bottom = static_cast<std::int16_t>(height);

    auto* handle = new gui::CBitmap("knob.png");
    createControls(*newFrame, handle);
    handle->forget();
    frame = newFrame;

    // Values stored from here on reach the controls at the next idle.
    for (std::atomic<bool>& pending : pendingValues) pending.store(false);
    anyPending.store(false);
    for (int index = 0; index < kNumParams; ++index) {
        auto* display = static_cast<gui::CParamDisplay*>(controls[index + kNumParams]);
        display->setFont(kDisplayFont);
        display->setFontColor(toColor(editor_layout::kDisplayTextColor));
        display->setBackColor(toColor(editor_layout::kDisplayPanelColor));
        display->setFrameColor(toColor(editor_layout::kDisplayPanelColor));
        showValue(index, effect->getParameter(index));
    }
    return true;
}

void SDEditor::createControls(gui::CFrame& target, gui::CBitmap* handle) {
    for (const editor_layout::SliderRow& row : editor_layout::kSliders) {
        const gui::CRect size = toRect(row.slider);
        auto* slider =
            new gui::CHorizontalSlider(size, this, row.parameter, row.minPos, row.maxPos, handle,
                                       background, size.getTopLeft(),
                                       gui::kLeft | gui::kHorizontal);
        slider->setOffsetHandle({0, 0});
        target.addView(slider);
        controls[row.parameter] = slider;
    }
    for (const editor_layout::DisplayRow& row : editor_layout::kDisplays) {
        const gui::CRect size = toRect(row.display);
        auto* display = new gui::CParamDisplay(size, background, 0);
        display->setHoriAlign(gui::kLeftText);
        display->setBackOffset(size.getTopLeft());
        display->setAntialias(false);
        display->setValueToStringProc(editor::displayValueToString(row.conversion), formatter);
        target.addView(display);
        controls[row.parameter + kNumParams] = display;
    }
}

void SDEditor::close() {
    if (frame == nullptr) return;
    editorThread.store(0);
    gui::CFrame* closing = frame;
    frame = nullptr;
    closing->forget();
    AEffEditor::close();
}

void SDEditor::idle() {
    if (frame != nullptr) applyPendingValues();
    AEffGUIEditor::idle();
}

void SDEditor::setParameter(vst::Int32 index, float value) {
    if (index < 0 || index >= kNumParams) return;
    latestValues[index].store(value, std::memory_order_relaxed);
    if (platform::currentThreadId() == editorThread.load(std::memory_order_relaxed)) {
        if (frame != nullptr) showValue(index, value);
        return;
    }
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
    effect->setParameterAutomated(control->getTag(), control->getValue());
    control->setDirty(true);
}
