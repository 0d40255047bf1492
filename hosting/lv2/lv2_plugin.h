// An LV2 plug-in found by its bundle folder or by its URI, described from its
// Turtle through lilv: ports, presets and X11 UI. The host drives every
// plug-in through one record, the VST 2.4 AEffect; instantiate() makes an LV2
// instance answer through it (host/lv2/bridged_effect.h), so that info,
// render, snapshot and editor work alike for both formats.
#pragma once

#include <lilv/lilv.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hosting/lv2/urid_map.h"
#include "vst/vst_abi.h"

namespace host {

struct Lv2Port {
    enum class Kind { controlInput, controlOutput, audioInput, audioOutput, unconnected };
    std::uint32_t index;
    Kind kind;
    std::string symbol, name;
    float minimum, maximum, defaultValue;
    std::vector<std::pair<float, std::string>> scalePoints;
};

struct Lv2Preset {
    std::string uri, label;
};

struct Lv2UiBinary {
    std::string uri, bundlePath, binaryPath;
};

class Lv2Plugin : public std::enable_shared_from_this<Lv2Plugin> {
public:
    // A folder (an LV2 bundle) or a URI, rather than a library file.
    static bool isLv2Reference(const std::string& reference);
    // The plug-in of the bundle folder, or the one of that URI among those
    // installed (LV2_PATH). Null with a one-line reason when there is none,
    // or when it has a port this host cannot connect.
    static std::shared_ptr<Lv2Plugin> open(const std::string& reference, std::string& error);
    ~Lv2Plugin();
    Lv2Plugin(const Lv2Plugin&) = delete;
    Lv2Plugin& operator=(const Lv2Plugin&) = delete;

    // A new effect, its record owned by itself until effClose.
    vst::AEffect* instantiate(vst::HostCallback host);

    const std::string& uri() const { return pluginUri; }
    const std::string& bundlePath() const { return bundle; }
    const std::string& name() const { return pluginName; }
    const std::string& author() const { return authorName; }
    // lv2:minorVersion and lv2:microVersion, -1 when not given.
    int minorVersion() const { return minor; }
    int microVersion() const { return micro; }
    const std::vector<Lv2Port>& ports() const { return portList; }
    // Sorted by URI, so that their numbers stay the same from run to run.
    const std::vector<Lv2Preset>& presets() const { return presetList; }
    // The first X11 UI, the kind this host can embed.
    const std::optional<Lv2UiBinary>& x11Ui() const { return ui; }

    // [any] A new instance at rate, or null.
    LilvInstance* newInstance(double rate) const;
    // Calls set(symbol, value) for each port value preset index holds.
    template <typename SetPort>
    void applyPreset(std::size_t index, SetPort set);
    UridMap& urids() { return uridMap; }

private:
    Lv2Plugin(LilvWorld* world, const LilvPlugin* plugin);
    bool describe(std::string& error);
    void applyPresetValues(std::size_t index,
                           void (*set)(const char* symbol, float value, void* context),
                           void* context);

    LilvWorld* world;
    const LilvPlugin* plugin;
    std::string pluginUri, bundle, pluginName, authorName;
    int minor = -1;
    int micro = -1;
    std::vector<Lv2Port> portList;
    std::vector<Lv2Preset> presetList;
    std::optional<Lv2UiBinary> ui;
    UridMap uridMap;
    LV2_Feature mapFeature;
    LV2_Feature unmapFeature;
    const LV2_Feature* features[3];
};

template <typename SetPort>
void Lv2Plugin::applyPreset(std::size_t index, SetPort set) {
    applyPresetValues(
        index,
        [](const char* symbol, float value, void* context) {
            (*static_cast<SetPort*>(context))(symbol, value);
        },
        &set);
}

}  // namespace host
