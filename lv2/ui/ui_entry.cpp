// The UI library's one export: the descriptor of the editor as an X11 UI.
// Every entry is a trampoline that finds the UI behind the handle, answers
// neutrally when there is none, and never lets an exception reach the host.
#include <lv2/ui/ui.h>

#include <cstring>

#include "gui/x11/x11_backend.h"
#include "lv2/crumbler_lv2.h"
#include "lv2/ui/host_features.h"
#include "lv2/ui/lv2_ui.h"
#include "platform/embedded_resources.h"
#include "resources/embedded_artwork.h"

namespace crumbler_lv2 {

namespace {

Lv2Ui* uiOf(LV2UI_Handle handle) { return static_cast<Lv2Ui*>(handle); }

// [ui] The editor opens at once, inside the host's window; *widget becomes
// the editor's own window.
LV2UI_Handle instantiate(const LV2UI_Descriptor* /*descriptor*/, const char* pluginUri,
                         const char* /*bundlePath*/, LV2UI_Write_Function write,
                         LV2UI_Controller controller, LV2UI_Widget* widget,
                         const LV2_Feature* const* features) noexcept {
    if (pluginUri == nullptr || std::strcmp(pluginUri, kPluginUri) != 0 || widget == nullptr)
        return nullptr;
    try {
        // The library's editors draw on X11 with the artwork compiled into it.
        platform::useEmbeddedResources(&resources::embeddedArtwork);
        gui::useBackend(&gui::x11Backend());
        std::unique_ptr<Lv2Ui> ui = Lv2Ui::open(write, controller, readHostFeatures(features));
        // Without a window of its own (no X display) there is nothing to embed.
        if (!ui || ui->widget() == nullptr) return nullptr;
        *widget = ui->widget();
        return ui.release();
    } catch (...) {
        return nullptr;
    }
}

// [ui]
void cleanup(LV2UI_Handle handle) noexcept {
    try {
        delete uiOf(handle);
    } catch (...) {
    }
}

// [ui]
void portEvent(LV2UI_Handle handle, uint32_t port, uint32_t size, uint32_t protocol,
               const void* buffer) noexcept {
    if (handle == nullptr) return;
    try {
        uiOf(handle)->portEvent(port, size, protocol, buffer);
    } catch (...) {
    }
}

// [ui]
int idle(LV2UI_Handle handle) noexcept {
    if (handle == nullptr) return 1;
    try {
        return uiOf(handle)->idle();
    } catch (...) {
        return 0;
    }
}

const LV2UI_Idle_Interface kIdleInterface = {idle};

// [any]
const void* extensionData(const char* uri) noexcept {
    if (uri != nullptr && std::strcmp(uri, LV2_UI__idleInterface) == 0) return &kIdleInterface;
    return nullptr;
}

const LV2UI_Descriptor kDescriptor = {kUiUri, instantiate, cleanup, portEvent, extensionData};

}  // namespace

}  // namespace crumbler_lv2

LV2_SYMBOL_EXPORT const LV2UI_Descriptor* lv2ui_descriptor(uint32_t index) {
    return index == 0 ? &crumbler_lv2::kDescriptor : nullptr;
}
