#include "plugin/aeff_gui_editor.h"

#include <cmath>
#include <cstdint>

#include "editor/scale_choice.h"
#include "vst/audio_effect_x.h"

namespace {

// The virtual key codes and the modifier bit as VST 2.4 hosts send them.
gui::KeyPress keyPress(const vst::VstKeyCode& key) {
    gui::KeyPress press;
    press.character = key.character;
    switch (key.virt) {
        case 11: press.name = gui::KeyName::left; break;
        case 12: press.name = gui::KeyName::up; break;
        case 13: press.name = gui::KeyName::right; break;
        case 14: press.name = gui::KeyName::down; break;
        default: break;
    }
    press.shift = (key.modifier & 1) != 0;
    return press;
}

}  // namespace

AEffGUIEditor::AEffGUIEditor(vst::AudioEffectX* effectX)
    : vst::AEffEditor(effectX), owner(*effectX), editor(*this) {
    effect->setEditor(this);
    rect.right = static_cast<std::int16_t>(editor.getWidth());
    rect.bottom = static_cast<std::int16_t>(editor.getHeight());
}

bool AEffGUIEditor::getRect(vst::ERect** out) {
    if (!scaleChosen && !editor.isOpen()) applyScale(nullptr);
    *out = &rect;
    sizeReported = true;
    reported = rect;
    return true;
}

bool AEffGUIEditor::open(void* parentWindow) {
    AEffEditor::open(parentWindow);
    // The parent tells which screen the window is on.
    applyScale(parentWindow);
    const bool opened = editor.open(parentWindow);
    tellHostTheSize();
    return opened;
}

void AEffGUIEditor::close() {
    if (!editor.isOpen()) return;
    editor.close();
    AEffEditor::close();
}

void AEffGUIEditor::idle() {
    if (factorPending.exchange(false, std::memory_order_acquire))
        setHostScaleFactor(pendingFactor.load(std::memory_order_relaxed));
    editor.idle();
}

vst::IntPtr AEffGUIEditor::setHostScaleFactor(float factor) {
    if (!std::isfinite(factor) || factor <= 0.0f) return 0;
    if (!editor.onEditorThread()) {
        pendingFactor.store(factor, std::memory_order_relaxed);
        factorPending.store(true, std::memory_order_release);
        return 1;
    }
    hostFactor = static_cast<double>(factor);
    applyScale(systemWindow);
    tellHostTheSize();
    return 1;
}

void AEffGUIEditor::applyScale(void* parent) {
    scaleChosen = true;
    const editor_scale::ScaleChoice choice = editor_scale::chooseEditorScale(hostFactor, parent);
    if (!editor.setScale(choice.scale)) return;
    rect.right = static_cast<std::int16_t>(editor.getWidth());
    rect.bottom = static_cast<std::int16_t>(editor.getHeight());
}

void AEffGUIEditor::tellHostTheSize() {
    if (!editor.isOpen() || !sizeReported) return;
    if (reported.right == rect.right && reported.bottom == rect.bottom) return;
    reported = rect;
    owner.sizeWindow(rect.right, rect.bottom);
}

bool AEffGUIEditor::onKeyDown(vst::VstKeyCode& key) { return editor.onKeyDown(keyPress(key)); }

bool AEffGUIEditor::onKeyUp(vst::VstKeyCode& key) { return editor.onKeyUp(keyPress(key)); }

bool AEffGUIEditor::onWheel(float distance) { return editor.onWheel(distance); }

bool AEffGUIEditor::setKnobMode(vst::Int32 mode) {
    editor.setKnobMode(mode);
    return true;
}

void AEffGUIEditor::setParameter(vst::Int32 index, float value) {
    editor.setParameter(index, value);
}

void AEffGUIEditor::setParameterAutomated(int index, float value) {
    effect->setParameterAutomated(index, value);
}

bool AEffGUIEditor::beginEdit(int index) { return effect->beginEdit(index); }

bool AEffGUIEditor::endEdit(int index) { return effect->endEdit(index); }

float AEffGUIEditor::getParameter(int index) { return effect->getParameter(index); }

float AEffGUIEditor::getSampleRate() { return effect->getSampleRate(); }

void AEffGUIEditor::masterIdle() { effect->masterIdle(); }
