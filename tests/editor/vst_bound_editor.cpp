#include "vst_bound_editor.h"

#include <map>

namespace editor_test {

namespace {

// The instance being constructed calls back before its record is known.
VstBoundEditor* constructing = nullptr;
std::map<vst::AEffect*, VstBoundEditor*>& instances() {
    static std::map<vst::AEffect*, VstBoundEditor*> map;
    return map;
}

}  // namespace

VstBoundEditor::VstBoundEditor() {
    constructing = this;
    crumbler = new Crumbler(&VstBoundEditor::hostCallback);
    constructing = nullptr;
    instances()[crumbler->getAeffect()] = this;
    dispatch(vst::effOpen);
    dispatch(vst::effSetSampleRate, 0, 0, nullptr, 44100.0f);
    dispatch(vst::effMainsChanged, 0, 1);
}

VstBoundEditor::~VstBoundEditor() {
    vst::AEffect* record = crumbler->getAeffect();
    record->dispatcher(record, vst::effClose, 0, 0, nullptr, 0.0f);
    instances().erase(record);
}

vst::IntPtr VST_CALL VstBoundEditor::hostCallback(vst::AEffect* effect, vst::Int32 opcode,
                                                  vst::Int32 index, vst::IntPtr value,
                                                  void* /*ptr*/, float opt) {
    if (opcode == vst::audioMasterVersion) return vst::kVstVersion;
    const auto found = instances().find(effect);
    VstBoundEditor* self = found != instances().end() ? found->second : constructing;
    if (self == nullptr) return 0;
    switch (opcode) {
        case vst::audioMasterAutomate:
            self->events.push_back({HostEvent::Kind::automate, index, opt});
            return 0;
        case vst::audioMasterBeginEdit:
            self->events.push_back({HostEvent::Kind::beginEdit, index, 0.0f});
            return 1;
        case vst::audioMasterEndEdit:
            self->events.push_back({HostEvent::Kind::endEdit, index, 0.0f});
            return 1;
        case vst::audioMasterIdle:
            self->events.push_back({HostEvent::Kind::idle, 0, 0.0f});
            return 0;
        case vst::audioMasterSizeWindow:
            self->events.push_back({HostEvent::Kind::sizeWindow, index, static_cast<float>(value)});
            return 1;
        default: return 0;
    }
}

vst::IntPtr VstBoundEditor::dispatch(vst::Int32 opcode, vst::Int32 index, vst::IntPtr value,
                                     void* ptr, float opt) {
    vst::AEffect* record = crumbler->getAeffect();
    return record->dispatcher(record, opcode, index, value, ptr, opt);
}

void VstBoundEditor::setParameter(int index, float value) {
    vst::AEffect* record = crumbler->getAeffect();
    record->setParameter(record, index, value);
}

float VstBoundEditor::getParameter(int index) {
    vst::AEffect* record = crumbler->getAeffect();
    return record->getParameter(record, index);
}

bool VstBoundEditor::open() { return dispatch(vst::effEditOpen, 0, 0, madeUpParent()) == 1; }

vst::IntPtr VstBoundEditor::requestScale(float factor) {
    return dispatch(vst::effVendorSpecific, vst::kScaleRequestIndex, vst::kScaleRequestValue,
                    nullptr, factor);
}

vst::ERect VstBoundEditor::rect() {
    vst::ERect* answered = nullptr;
    dispatch(vst::effEditGetRect, 0, 0, &answered);
    return answered != nullptr ? *answered : vst::ERect{};
}

SDEditor& VstBoundEditor::editor() {
    return static_cast<AEffGUIEditor*>(crumbler->getEditor())->getEditor();
}

}  // namespace editor_test
