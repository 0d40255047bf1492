/*
 * Passes the host's idle, key and wheel calls to the toolkit frame when there is one, and edit
 * gestures to the effect. doIdleStuff paces the idle rounds against lastTicks and uses inIdle to
 * hold back redraws while the host is being called.
 */
#include "gui/aeff_gui_editor.h"

#include <atomic>
#include <chrono>
#include <thread>

#include "gui/frame.h"
#include "platform/editor_services.h"
#include "vst/audio_effect.h"

namespace gui {

namespace {

// One knob mode for every editor in the process, as hosts set it.
std::atomic<int> knobMode{0};

constexpr std::uint32_t kIdleInterval = 100;  // milliseconds between idle rounds
constexpr std::uint32_t kIdleSlack = 50;      // run early when the due time is this close
constexpr auto kIdleSleep = std::chrono::milliseconds(4);

}  // namespace

// Starting lastTicks at the current time makes the first idle round due at once.
AEffGUIEditor::AEffGUIEditor(vst::AudioEffect* owner)
    : vst::AEffEditor(owner), lastTicks(platform::tickCount()) {
    effect->setEditor(this);
    platform::initialiseEditorServices();
}

AEffGUIEditor::~AEffGUIEditor() { platform::releaseEditorServices(); }

bool AEffGUIEditor::getRect(vst::ERect** out) {
    *out = &rect;
    return true;
}

void AEffGUIEditor::idle() {
    if (!inIdle && frame != nullptr) frame->idle();
}

// Only a result of 1 from the frame counts as handled.
bool AEffGUIEditor::onKeyDown(vst::VstKeyCode& key) {
    return frame != nullptr && frame->onKeyDown(key) == 1;
}

bool AEffGUIEditor::onKeyUp(vst::VstKeyCode& key) {
    return frame != nullptr && frame->onKeyUp(key) == 1;
}

bool AEffGUIEditor::onWheel(float distance) {
    return frame != nullptr && frame->onWheel(distance);
}

bool AEffGUIEditor::setKnobMode(vst::Int32 mode) {
    knobMode.store(mode, std::memory_order_relaxed);
    return true;
}

int AEffGUIEditor::getKnobMode() const { return knobMode.load(std::memory_order_relaxed); }

bool AEffGUIEditor::beginEdit(int tag) { return effect->beginEdit(tag); }

bool AEffGUIEditor::endEdit(int tag) { return effect->endEdit(tag); }

void AEffGUIEditor::doIdleStuff() {
    // Ticks wrap after 49 days: compare by difference.
    const auto early = [this] {
        // Positive while the due time lies ahead. Across the wrap, lastTicks 5 and a count of
        // 0xFFFFFFFB still give 10.
        return static_cast<std::int32_t>(lastTicks - platform::tickCount());
    };
    if (early() > 0) {
        std::this_thread::sleep_for(kIdleSleep);
        // Due in 80 ms, it returns after the short sleep; due in 30 ms, it runs early.
        if (early() >= static_cast<std::int32_t>(kIdleSlack)) return;
    }
    idle();
    // The next due time is set before masterIdle, so a nested call normally finds the round not
    // yet due.
    lastTicks = platform::tickCount() + kIdleInterval;
    inIdle = true;
    effect->masterIdle();
    inIdle = false;
}

}  // namespace gui
