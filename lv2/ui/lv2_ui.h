// The editor as an LV2 host sees it: an X11 UI embedded in the host's window,
// idled through the idle interface. Port events from the host move the
// controls; the user's changes go to the host as port writes, each drag
// bracketed by ui:touch so that hosts record it as one gesture.
//
// Every call comes on the host's UI thread ([ui]).
#pragma once

#include <lv2/ui/ui.h>

#include <cstdint>
#include <memory>

#include "editor/editor_host.h"
#include "editor/sd_editor.h"
#include "lv2/ui/host_features.h"

namespace crumbler_lv2 {

class Lv2Ui final : private EditorHost {
public:
    // Null when the host gave no window to embed in or the editor would not
    // open there.
    static std::unique_ptr<Lv2Ui> open(LV2UI_Write_Function write, LV2UI_Controller controller,
                                       const HostFeatures& host);
    Lv2Ui(const Lv2Ui&) = delete;
    Lv2Ui& operator=(const Lv2Ui&) = delete;

    // The editor's own X11 window, the UI's widget.
    LV2UI_Widget widget() const;
    // A new value of a port; the controls show it as the DSP uses it.
    void portEvent(std::uint32_t port, std::uint32_t size, std::uint32_t protocol,
                   const void* buffer);
    // Shows what changed and handles the window's events. Always 0: the
    // window closes only when the host destroys the UI.
    int idle();

private:
    Lv2Ui(LV2UI_Write_Function write, LV2UI_Controller controller, const HostFeatures& host);

    void setParameterAutomated(int index, float value) override;
    bool beginEdit(int index) override;
    bool endEdit(int index) override;
    float getParameter(int index) override;
    float getSampleRate() override;
    void masterIdle() override;
    bool touch(int index, bool grabbed);

    LV2UI_Write_Function write;
    LV2UI_Controller controller;
    HostFeatures host;
    // Each parameter as the DSP uses it: the value last sent or received,
    // quantised.
    float values[kNumParams];
    SDEditor editor;
};

}  // namespace crumbler_lv2
