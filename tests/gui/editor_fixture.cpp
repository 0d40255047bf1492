/*
 * Plays the host for an effect under test: it builds the effect with a static callback, switches
 * it on at 44100 Hz and passes calls through the function pointers in its AEffect record. Calls
 * coming back are matched to their TestEffect through a map keyed by that record and are stored in
 * events for tests to read. The accessors reach through the effect's editor to the frame and its
 * controls with unchecked casts, so those that need the frame or a control are for use while the
 * editor is open.
 */
#include "editor_fixture.h"

#include <map>

namespace editor_test {

namespace {

// The instance being constructed calls back before its record is known.
TestEffect* constructing = nullptr;
// The callback is a static function that receives just the record, so the record is the key by
// which it finds its TestEffect.
std::map<vst::AEffect*, TestEffect*>& instances() {
    static std::map<vst::AEffect*, TestEffect*> map;
    return map;
}

int fakeParent = 0;

}  // namespace

TestEffect::TestEffect() {
    constructing = this;
    crumbler = new Crumbler(&TestEffect::hostCallback);
    constructing = nullptr;
    // Registered before effOpen is sent, because constructing is null again by now and a call made
    // during the open would otherwise find no instance and go unrecorded.
    instances()[crumbler->getAeffect()] = this;
    dispatch(vst::effOpen);
    dispatch(vst::effSetSampleRate, 0, 0, nullptr, 44100.0f);
    dispatch(vst::effMainsChanged, 0, 1);
}

TestEffect::~TestEffect() {
    // Read before effClose, the call with which a VST 2 effect frees itself; crumbler is not
    // touched after it, and the map needs just the pointer's value. The entry stays until the
    // effect has closed, so calls it makes on the way out are still recorded.
    vst::AEffect* record = crumbler->getAeffect();
    record->dispatcher(record, vst::effClose, 0, 0, nullptr, 0.0f);
    instances().erase(record);
}

vst::IntPtr VST_CALL TestEffect::hostCallback(vst::AEffect* effect, vst::Int32 opcode,
                                              vst::Int32 index, vst::IntPtr value, void* /*ptr*/,
                                              float opt) {
    // Answered before the lookup because the version is the same for whichever instance asks.
    if (opcode == vst::audioMasterVersion) return vst::kVstVersion;
    const auto found = instances().find(effect);
    TestEffect* self = found != instances().end() ? found->second : constructing;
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
            // A request for 698 by 400 is stored as index 698 and value 400.0f. The answer 1 tells
            // the effect that the host took the request.
            self->events.push_back({HostEvent::Kind::sizeWindow, index, static_cast<float>(value)});
            return 1;
        default: return 0;
    }
}

vst::IntPtr TestEffect::dispatch(vst::Int32 opcode, vst::Int32 index, vst::IntPtr value, void* ptr,
                                 float opt) {
    vst::AEffect* record = crumbler->getAeffect();
    return record->dispatcher(record, opcode, index, value, ptr, opt);
}

void TestEffect::setParameter(int index, float value) {
    vst::AEffect* record = crumbler->getAeffect();
    record->setParameter(record, index, value);
}

float TestEffect::getParameter(int index) {
    vst::AEffect* record = crumbler->getAeffect();
    return record->getParameter(record, index);
}

bool TestEffect::open() { return dispatch(vst::effEditOpen, 0, 0, &fakeParent) == 1; }

vst::IntPtr TestEffect::requestScale(float factor) {
    return dispatch(vst::effVendorSpecific, vst::kScaleRequestIndex, vst::kScaleRequestValue,
                    nullptr, factor);
}

// Returns a copy, so a test can keep the rectangle from before a change of scale and compare it
// with a later one. If the effect sets no pointer, the result is a default rectangle.
vst::ERect TestEffect::rect() {
    vst::ERect* answered = nullptr;
    dispatch(vst::effEditGetRect, 0, 0, &answered);
    return answered != nullptr ? *answered : vst::ERect{};
}

SDEditor& TestEffect::editor() {
    return static_cast<AEffGUIEditor*>(crumbler->getEditor())->getEditor();
}

gui::CFrame* TestEffect::frame() { return editor().getFrame(); }

// The frame is null while the editor is closed, so call this between open and close.
gui::HeadlessFrame& TestEffect::window() {
    return *static_cast<gui::HeadlessFrame*>(frame()->getPlatformFrame());
}

gui::CHorizontalSlider& TestEffect::slider(int index) {
    return *static_cast<gui::CHorizontalSlider*>(editor().getControl(index));
}

// The sliders take control indices 0 to kNumParams - 1 and the displays follow in the same
// parameter order, hence the offset.
gui::CParamDisplay& TestEffect::display(int index) {
    return *static_cast<gui::CParamDisplay*>(editor().getControl(index + kNumParams));
}

void TestEffect::press(gui::CPoint where, gui::CButtonState modifiers) {
    frame()->platformOnMouseDown(where, gui::kLButton | modifiers);
}

void TestEffect::drag(gui::CPoint where, gui::CButtonState modifiers) {
    frame()->platformOnMouseMoved(where, gui::kLButton | modifiers);
}

void TestEffect::release(gui::CPoint where, gui::CButtonState modifiers) {
    frame()->platformOnMouseUp(where, gui::kLButton | modifiers);
}

// Halves are cut off: a handle of {37, 44, 47, 57} gives the point 42, 50. The handle moves with
// the value, so ask again after a change.
gui::CPoint TestEffect::handleCentre(int index) {
    const gui::CRect handle = slider(index).getHandleRect();
    return {(handle.left + handle.right) / 2, (handle.top + handle.bottom) / 2};
}

}  // namespace editor_test
