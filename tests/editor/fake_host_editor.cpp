#include "fake_host_editor.h"

namespace editor_test {

FakeHostEditor::FakeHostEditor() { effect.setListener(this); }

FakeHostEditor::~FakeHostEditor() {
    sdEditor.close();
    effect.setListener(nullptr);
}

// As an edition does: store the value (which shows it, quantised, through the
// listener) and report it for automation as the user set it.
void FakeHostEditor::setParameterAutomated(int index, float value) {
    effect.setParameter(index, value);
    events.push_back({HostEvent::Kind::automate, index, value});
}

bool FakeHostEditor::beginEdit(int index) {
    events.push_back({HostEvent::Kind::beginEdit, index, 0.0f});
    return true;
}

bool FakeHostEditor::endEdit(int index) {
    events.push_back({HostEvent::Kind::endEdit, index, 0.0f});
    return true;
}

void FakeHostEditor::masterIdle() { events.push_back({HostEvent::Kind::idle, 0, 0.0f}); }

}  // namespace editor_test
