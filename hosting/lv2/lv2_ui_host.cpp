#include "hosting/lv2/lv2_ui_host.h"

#include <dlfcn.h>
#include <lv2/atom/atom.h>
#include <lv2/options/options.h>
#include <lv2/parameters/parameters.h>

#include <cstring>

namespace host {

Lv2UiHost::Lv2UiHost(Lv2Plugin& lv2Plugin, Lv2UiListener& uiListener)
    : plugin(lv2Plugin),
      listener(uiListener),
      resize{this,
             [](LV2UI_Feature_Handle self, int width, int height) {
                 auto* host = static_cast<Lv2UiHost*>(self);
                 host->size[0] = width;
                 host->size[1] = height;
                 return 0;
             }},
      touch{this, [](LV2UI_Feature_Handle self, uint32_t port, bool grabbed) {
                static_cast<Lv2UiHost*>(self)->listener.uiTouched(port, grabbed);
            }} {}

std::unique_ptr<Lv2UiHost> Lv2UiHost::open(Lv2Plugin& plugin, void* parentWindow,
                                           const Lv2UiOptions& options, Lv2UiListener& listener,
                                           std::string& error) {
    if (!plugin.x11Ui()) {
        error = "the plug-in has no X11 UI";
        return nullptr;
    }
    const Lv2UiBinary& binary = *plugin.x11Ui();
    std::unique_ptr<Lv2UiHost> ui(new Lv2UiHost(plugin, listener));
    ui->library = ::dlopen(binary.binaryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (ui->library == nullptr) {
        const char* reason = ::dlerror();
        error = "cannot load " + binary.binaryPath + ": " + (reason != nullptr ? reason : "");
        return nullptr;
    }
    const auto lookup =
        reinterpret_cast<LV2UI_DescriptorFunction>(::dlsym(ui->library, "lv2ui_descriptor"));
    for (uint32_t i = 0; lookup != nullptr && ui->descriptor == nullptr; ++i) {
        const LV2UI_Descriptor* candidate = lookup(i);
        if (candidate == nullptr) break;
        if (std::strcmp(candidate->URI, binary.uri.c_str()) == 0) ui->descriptor = candidate;
    }
    if (ui->descriptor == nullptr) {
        error = binary.binaryPath + " has no UI <" + binary.uri + ">";
        return nullptr;
    }

    UridMap& urids = plugin.urids();
    ui->told = options;
    const LV2_Options_Option rate{LV2_OPTIONS_INSTANCE,
                                  0,
                                  urids.map(LV2_PARAMETERS__sampleRate),
                                  sizeof(float),
                                  urids.map(LV2_ATOM__Float),
                                  &ui->told.sampleRate};
    const LV2_Options_Option scale{LV2_OPTIONS_INSTANCE,           0,
                                   urids.map(LV2_UI__scaleFactor), sizeof(float),
                                   urids.map(LV2_ATOM__Float),     &ui->told.scaleFactor};
    const LV2_Options_Option end{LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr};
    const LV2_Options_Option scaled[] = {rate, scale, end};
    const LV2_Options_Option unscaled[] = {rate, end};
    const LV2_Options_Option* told = options.scaleFactor > 0.0f ? scaled : unscaled;
    const LV2_Feature parent{LV2_UI__parent, parentWindow};
    const LV2_Feature resizeFeature{LV2_UI__resize, &ui->resize};
    const LV2_Feature touchFeature{LV2_UI__touch, &ui->touch};
    const LV2_Feature idleFeature{LV2_UI__idleInterface, nullptr};
    const LV2_Feature map{LV2_URID__map, urids.mapFeatureData()};
    const LV2_Feature unmap{LV2_URID__unmap, urids.unmapFeatureData()};
    const LV2_Feature optionsFeature{LV2_OPTIONS__options, const_cast<LV2_Options_Option*>(told)};
    const LV2_Feature* features[] = {&parent, &resizeFeature, &touchFeature,   &idleFeature,
                                     &map,    &unmap,         &optionsFeature, nullptr};

    const auto write = [](LV2UI_Controller controller, uint32_t port, uint32_t size,
                          uint32_t protocol, const void* buffer) {
        if (protocol != 0 || size != sizeof(float) || buffer == nullptr) return;
        static_cast<Lv2UiHost*>(controller)
            ->listener.uiWrote(port, *static_cast<const float*>(buffer));
    };
    LV2UI_Widget widget = nullptr;
    ui->handle = ui->descriptor->instantiate(ui->descriptor, plugin.uri().c_str(),
                                             (binary.bundlePath).c_str(), write, ui.get(), &widget,
                                             features);
    if (ui->handle == nullptr) {
        error = "the UI <" + binary.uri + "> would not start";
        return nullptr;
    }
    if (ui->descriptor->extension_data != nullptr)
        ui->idleInterface = static_cast<const LV2UI_Idle_Interface*>(
            ui->descriptor->extension_data(LV2_UI__idleInterface));
    return ui;
}

Lv2UiHost::~Lv2UiHost() {
    if (handle != nullptr) descriptor->cleanup(handle);
    if (library != nullptr) ::dlclose(library);
}

void Lv2UiHost::portEvent(std::uint32_t port, float value) {
    if (descriptor->port_event != nullptr)
        descriptor->port_event(handle, port, sizeof value, 0, &value);
}

bool Lv2UiHost::idle() { return idleInterface == nullptr || idleInterface->idle(handle) == 0; }

}  // namespace host
