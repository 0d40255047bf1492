#include "plugin/aeff_gui_editor.h"

#include <cstdint>

#include "vst/audio_effect.h"

AEffGUIEditor::AEffGUIEditor(vst::AudioEffect* owner) : vst::AEffEditor(owner), editor(*this) {
    effect->setEditor(this);
    rect.right = static_cast<std::int16_t>(editor.getWidth());
    rect.bottom = static_cast<std::int16_t>(editor.getHeight());
}

bool AEffGUIEditor::getRect(vst::ERect** out) {
    *out = &rect;
    return true;
}

bool AEffGUIEditor::open(void* parentWindow) {
    AEffEditor::open(parentWindow);
    return editor.open(parentWindow);
}

void AEffGUIEditor::close() {
    if (!editor.isOpen()) return;
    editor.close();
    AEffEditor::close();
}

void AEffGUIEditor::idle() { editor.idle(); }

bool AEffGUIEditor::onKeyDown(vst::VstKeyCode& key) { return editor.onKeyDown(key); }

bool AEffGUIEditor::onKeyUp(vst::VstKeyCode& key) { return editor.onKeyUp(key); }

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
