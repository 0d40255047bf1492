// A VST3 module found by its bundle folder (NAME.vst3), loaded and asked for
// its factory and its classes, as a host's scanner asks. The effects it
// makes (vst3_instance.h) keep it loaded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "vst3/abi/vst3_base.h"

namespace host {

class ModuleBinary;

struct Vst3Class {
    vst3::Uid cid;
    std::string category, name, vendor, version, sdkVersion, subCategories;
    vst3::UInt32 flags = 0;
};

class Vst3Module {
public:
    // The module of the bundle. Null with a one-line reason when the bundle
    // has no binary for this system, it does not load, or its factory is
    // missing or lists no audio effect.
    static std::shared_ptr<Vst3Module> open(const std::string& bundle, std::string& error);
    // Releases the factory, then unloads.
    ~Vst3Module();
    Vst3Module(const Vst3Module&) = delete;
    Vst3Module& operator=(const Vst3Module&) = delete;

    const std::string& bundlePath() const { return bundle; }
    vst3::IPluginFactory* factory() const { return pluginFactory; }
    const std::string& factoryVendor() const { return vendor; }
    // In the factory's order, with the second and third forms' facts where
    // the factory gives them.
    const std::vector<Vst3Class>& classes() const { return classList; }
    // The first audio effect class.
    const Vst3Class& effectClass() const { return classList[effectIndex]; }

private:
    Vst3Module() = default;
    bool describe(std::string& error);

    std::string bundle;
    std::unique_ptr<ModuleBinary> binary;
    vst3::IPluginFactory* pluginFactory = nullptr;
    std::string vendor;
    std::vector<Vst3Class> classList;
    std::size_t effectIndex = 0;
};

}  // namespace host
