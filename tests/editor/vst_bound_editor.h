// The editor on its VST 2.4 binding: the whole effect, driven through the
// dispatcher and setParameter as a VST 2.4 host drives it, for what the
// binding itself answers (keys, the editor's rectangle, scale requests,
// resize requests).
#pragma once

#include "editor_driver.h"
#include "plugin/aeff_gui_editor.h"
#include "plugin/crumbler.h"

namespace editor_test {

class VstBoundEditor : public EditorDriver {
public:
    VstBoundEditor();
    ~VstBoundEditor() override;

    vst::IntPtr dispatch(vst::Int32 opcode, vst::Int32 index = 0, vst::IntPtr value = 0,
                         void* ptr = nullptr, float opt = 0.0f);
    void setParameter(int index, float value) override;
    float getParameter(int index) override;
    bool open() override;
    void close() override { dispatch(vst::effEditClose); }
    void idle() override { dispatch(vst::effEditIdle); }
    SDEditor& editor() override;

    // The scale request of a host that scales editors; its answer.
    vst::IntPtr requestScale(float factor);
    // The editor's rectangle as effEditGetRect answers it.
    vst::ERect rect();
    Crumbler& effect() { return *crumbler; }

private:
    static vst::IntPtr VST_CALL hostCallback(vst::AEffect* effect, vst::Int32 opcode,
                                             vst::Int32 index, vst::IntPtr value, void* ptr,
                                             float opt);
    Crumbler* crumbler;
};

}  // namespace editor_test
