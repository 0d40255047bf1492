// The editor as a VST3 view: SDEditor inside the host's window (an X11
// window id, or an HWND on Windows), kept going by the view pump
// (view_pump.h), its edits passed to the controller, which tells the host.
// Its scale comes from the same choice as in every edition
// (editor/scale_choice.h), where the host's content scale factor
// (IPlugViewContentScaleSupport) is the host's word. The view's size
// follows its scale; the host cannot resize it otherwise.
//
// Every call comes on the host's UI thread, showValue included.
#pragma once

#include <memory>
#include <optional>

#include "editor/editor_host.h"
#include "editor/sd_editor.h"
#include "vst3/abi/vst3_object.h"
#include "vst3/abi/vst3_view.h"
#include "vst3/view_pump.h"

namespace crumbler_vst3 {

class Controller;

class EditorView final : public vst3::IPlugView,
                         public vst3::IPlugViewContentScaleSupport,
                         private EditorHost {
public:
    // Holds a reference to owner for its life.
    explicit EditorView(Controller& owner);
    EditorView(const EditorView&) = delete;
    EditorView& operator=(const EditorView&) = delete;

    // FUnknown
    vst3::TResult VST3_CALL queryInterface(const char* wanted, void** obj) override;
    vst3::UInt32 VST3_CALL addRef() override { return references.add(); }
    vst3::UInt32 VST3_CALL release() override;

    // IPlugView
    vst3::TResult VST3_CALL isPlatformTypeSupported(vst3::FIDString type) override;
    vst3::TResult VST3_CALL attached(void* parent, vst3::FIDString type) override;
    vst3::TResult VST3_CALL removed() override;
    vst3::TResult VST3_CALL onWheel(float distance) override;
    vst3::TResult VST3_CALL onKeyDown(vst3::Char16 key, vst3::Int16 keyCode,
                                      vst3::Int16 modifiers) override;
    vst3::TResult VST3_CALL onKeyUp(vst3::Char16 key, vst3::Int16 keyCode,
                                    vst3::Int16 modifiers) override;
    // The size at the scale chosen; the first call before attached chooses
    // it without the window.
    vst3::TResult VST3_CALL getSize(vst3::ViewRect* size) override;
    vst3::TResult VST3_CALL onSize(vst3::ViewRect* newSize) override;
    vst3::TResult VST3_CALL onFocus(vst3::TBool state) override;
    vst3::TResult VST3_CALL setFrame(vst3::IPlugFrame* frame) override;
    vst3::TResult VST3_CALL canResize() override { return vst3::kResultFalse; }
    vst3::TResult VST3_CALL checkSizeConstraint(vst3::ViewRect* rect) override;

    // IPlugViewContentScaleSupport: an open editor takes the new scale at
    // once and asks the host for its new size.
    vst3::TResult VST3_CALL setContentScaleFactor(float factor) override;

    // A value the controller stored.
    void showValue(int index, float value) { editor.setParameter(index, value); }

private:
    ~EditorView();
    static void idleView(void* view);
    // Chooses the scale for a window in parent (null: not known yet) and
    // draws the editor at it; true when its size changed.
    bool applyScale(void* parent);
    // Asks the host for the size, when the editor has another than the host
    // was told.
    void tellHostTheSize();
    vst3::ViewRect currentRect() const;
    int eventDescriptor() const;

    void setParameterAutomated(int index, float value) override;
    bool beginEdit(int index) override;
    bool endEdit(int index) override;
    float getParameter(int index) override;
    float getSampleRate() override;
    void masterIdle() override {}

    vst3::ReferenceCount references;
    Controller& owner;
    SDEditor editor;
    vst3::IPlugFrame* frame = nullptr;
    void* parentWindow = nullptr;
    std::unique_ptr<ViewPump> pump;
    std::optional<double> hostFactor;
    bool scaleChosen = false;
    // The size the host was last told, by getSize or a resize request.
    std::optional<vst3::ViewRect> reported;
};

}  // namespace crumbler_vst3
