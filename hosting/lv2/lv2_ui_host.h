// An LV2 plug-in's X11 UI embedded in a window of this host: its library
// loaded, instantiated with the features real hosts give (the parent window,
// resize, touch, URID map and the sample rate as an option), idled through
// its idle interface. Every call on the editor thread.
#pragma once

#include <lv2/ui/ui.h>

#include <cstdint>
#include <memory>
#include <string>

#include "hosting/lv2/lv2_plugin.h"

namespace host {

// What the UI tells its host.
class Lv2UiListener {
public:
    virtual void uiWrote(std::uint32_t port, float value) = 0;
    virtual void uiTouched(std::uint32_t port, bool grabbed) = 0;

protected:
    ~Lv2UiListener() = default;
};

// What the UI is told through the host's options.
struct Lv2UiOptions {
    float sampleRate;
    float scaleFactor;  // ui:scaleFactor; 0 gives none
};

class Lv2UiHost {
public:
    // Null with a one-line reason when the plug-in has no X11 UI or it fails
    // to load or to instantiate.
    static std::unique_ptr<Lv2UiHost> open(Lv2Plugin& plugin, void* parentWindow,
                                           const Lv2UiOptions& options, Lv2UiListener& listener,
                                           std::string& error);
    ~Lv2UiHost();  // cleans the UI up and unloads its library
    Lv2UiHost(const Lv2UiHost&) = delete;
    Lv2UiHost& operator=(const Lv2UiHost&) = delete;

    void portEvent(std::uint32_t port, float value);
    // False once the UI says it was closed.
    bool idle();
    // As the UI last asked through ui:resize; 0 until then.
    int width() const { return size[0]; }
    int height() const { return size[1]; }

private:
    Lv2UiHost(Lv2Plugin& plugin, Lv2UiListener& listener);

    Lv2Plugin& plugin;
    Lv2UiListener& listener;
    void* library = nullptr;
    const LV2UI_Descriptor* descriptor = nullptr;
    LV2UI_Handle handle = nullptr;
    const LV2UI_Idle_Interface* idleInterface = nullptr;
    int size[2] = {0, 0};
    Lv2UiOptions told{0.0f, 0.0f};
    LV2UI_Resize resize;
    LV2UI_Touch touch;
};

}  // namespace host
