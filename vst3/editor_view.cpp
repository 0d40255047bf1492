#include "vst3/editor_view.h"

#include <cmath>
#include <cstring>

#include "editor/scale_choice.h"
#include "gui/frame.h"
#include "gui/key_press.h"
#include "vst3/controller.h"

namespace crumbler_vst3 {

namespace {

gui::KeyPress keyPress(vst3::Char16 key, vst3::Int16 keyCode, vst3::Int16 modifiers) {
    gui::KeyPress press;
    press.character = key;
    switch (keyCode) {
        case vst3::kKeyLeft: press.name = gui::KeyName::left; break;
        case vst3::kKeyUp: press.name = gui::KeyName::up; break;
        case vst3::kKeyRight: press.name = gui::KeyName::right; break;
        case vst3::kKeyDown: press.name = gui::KeyName::down; break;
        default: break;
    }
    press.shift = (modifiers & vst3::kShiftKey) != 0;
    return press;
}

vst3::TResult answer(bool yes) { return yes ? vst3::kResultTrue : vst3::kResultFalse; }

}  // namespace

EditorView::EditorView(Controller& controller) : owner(controller), editor(*this) {
    owner.addRef();
    owner.viewOpened(this);
}

EditorView::~EditorView() {
    pump.reset();
    editor.close();
    owner.viewClosed(this);
    owner.release();
}

vst3::TResult EditorView::queryInterface(const char* wanted, void** obj) {
    return vst3::lookUpInterface(wanted, obj,
                                 {{vst3::FUnknown::iid, static_cast<vst3::IPlugView*>(this)},
                                  {vst3::IPlugView::iid, static_cast<vst3::IPlugView*>(this)},
                                  {vst3::IPlugViewContentScaleSupport::iid,
                                   static_cast<vst3::IPlugViewContentScaleSupport*>(this)}});
}

vst3::UInt32 EditorView::release() {
    const vst3::UInt32 left = references.drop();
    if (left == 0) delete this;
    return left;
}

vst3::TResult EditorView::isPlatformTypeSupported(vst3::FIDString type) {
    return answer(type != nullptr && std::strcmp(type, kViewPlatformType) == 0);
}

vst3::TResult EditorView::attached(void* parent, vst3::FIDString type) {
    if (parent == nullptr || isPlatformTypeSupported(type) != vst3::kResultTrue)
        return vst3::kResultFalse;
    if (editor.isOpen()) return vst3::kResultFalse;
    // The parent tells which screen the window is on.
    applyScale(parent);
    if (!editor.open(parent)) return vst3::kResultFalse;
    pump = startPump(frame, eventDescriptor(), &EditorView::idleView, this);
    if (!pump) {
        editor.close();
        return vst3::kResultFalse;
    }
    parentWindow = parent;
    tellHostTheSize();
    return vst3::kResultOk;
}

vst3::TResult EditorView::removed() {
    if (!editor.isOpen()) return vst3::kResultFalse;
    pump.reset();
    editor.close();
    parentWindow = nullptr;
    return vst3::kResultOk;
}

void EditorView::idleView(void* view) { static_cast<EditorView*>(view)->editor.idle(); }

vst3::TResult EditorView::onWheel(float distance) { return answer(editor.onWheel(distance)); }

vst3::TResult EditorView::onKeyDown(vst3::Char16 key, vst3::Int16 keyCode, vst3::Int16 modifiers) {
    return answer(editor.onKeyDown(keyPress(key, keyCode, modifiers)));
}

vst3::TResult EditorView::onKeyUp(vst3::Char16 key, vst3::Int16 keyCode, vst3::Int16 modifiers) {
    return answer(editor.onKeyUp(keyPress(key, keyCode, modifiers)));
}

vst3::TResult EditorView::getSize(vst3::ViewRect* size) {
    if (size == nullptr) return vst3::kInvalidArgument;
    if (!scaleChosen && !editor.isOpen()) applyScale(nullptr);
    *size = currentRect();
    reported = *size;
    return vst3::kResultOk;
}

// The host resized its window to the view's size, the only one it takes.
vst3::TResult EditorView::onSize(vst3::ViewRect* newSize) {
    return newSize != nullptr ? vst3::kResultOk : vst3::kInvalidArgument;
}

vst3::TResult EditorView::onFocus(vst3::TBool /*state*/) { return vst3::kResultOk; }

vst3::TResult EditorView::setFrame(vst3::IPlugFrame* hostFrame) {
    frame = hostFrame;
    return vst3::kResultOk;
}

vst3::TResult EditorView::checkSizeConstraint(vst3::ViewRect* rect) {
    if (rect == nullptr) return vst3::kInvalidArgument;
    const vst3::ViewRect size = currentRect();
    rect->right = rect->left + size.right;
    rect->bottom = rect->top + size.bottom;
    return vst3::kResultTrue;
}

vst3::TResult EditorView::setContentScaleFactor(float factor) {
    if (!std::isfinite(factor) || factor <= 0.0f) return vst3::kResultFalse;
    hostFactor = static_cast<double>(factor);
    if (!editor.isOpen()) {
        scaleChosen = false;
        return vst3::kResultTrue;
    }
    if (applyScale(parentWindow)) {
        if (pump) pump->follow(eventDescriptor());
        tellHostTheSize();
    }
    return vst3::kResultTrue;
}

bool EditorView::applyScale(void* parent) {
    scaleChosen = true;
    return editor.setScale(editor_scale::chooseEditorScale(hostFactor, parent).scale);
}

void EditorView::tellHostTheSize() {
    vst3::ViewRect size = currentRect();
    // A host that has not asked yet will ask.
    if (!reported || (reported->right == size.right && reported->bottom == size.bottom)) return;
    reported = size;
    if (frame != nullptr) frame->resizeView(this, &size);
}

vst3::ViewRect EditorView::currentRect() const {
    return {0, 0, editor.getWidth(), editor.getHeight()};
}

int EditorView::eventDescriptor() const {
    const gui::CFrame* shown = editor.getFrame();
    return shown != nullptr ? shown->getPlatformFrame()->eventFileDescriptor() : -1;
}

void EditorView::setParameterAutomated(int index, float value) { owner.edit(index, value); }

bool EditorView::beginEdit(int index) { return owner.beginEdit(index); }

bool EditorView::endEdit(int index) { return owner.endEdit(index); }

float EditorView::getParameter(int index) { return owner.value(index); }

float EditorView::getSampleRate() { return static_cast<float>(owner.rate()); }

}  // namespace crumbler_vst3
