#include "hosting/vst3/vst3_module.h"

#include <cstring>

#include "hosting/vst3/module_binary.h"
#include "vst3/abi/vst3_processing.h"
#include "vst3/abi/vst3_text.h"

namespace host {

namespace {

// The bundle's name without its folders and its ".vst3".
std::string moduleName(const std::string& bundle) {
    std::string name = bundle;
    while (!name.empty() && (name.back() == '/' || name.back() == '\\')) name.pop_back();
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    return name.substr(0, name.size() - std::strlen(".vst3"));
}

template <typename Interface>
Interface* queried(vst3::FUnknown* object) {
    void* found = nullptr;
    if (object->queryInterface(Interface::iid.bytes, &found) != vst3::kResultOk) return nullptr;
    return static_cast<Interface*>(found);
}

}  // namespace

std::shared_ptr<Vst3Module> Vst3Module::open(const std::string& bundle, std::string& error) {
    std::shared_ptr<Vst3Module> module(new Vst3Module());
    module->bundle = bundle;
    while (!module->bundle.empty() &&
           (module->bundle.back() == '/' || module->bundle.back() == '\\'))
        module->bundle.pop_back();
    const std::string path = ModuleBinary::pathInBundle(module->bundle, moduleName(bundle));
    module->binary = ModuleBinary::load(path, error);
    if (!module->binary) return nullptr;
    auto entry =
        reinterpret_cast<vst3::GetFactoryProc>(module->binary->symbol(vst3::kFactoryEntryName));
    if (entry == nullptr) {
        error = path + " is not a VST3 module: it exports no GetPluginFactory";
        return nullptr;
    }
    module->pluginFactory = entry();
    if (module->pluginFactory == nullptr) {
        error = path + ": GetPluginFactory gave no factory";
        return nullptr;
    }
    if (!module->describe(error)) return nullptr;
    return module;
}

Vst3Module::~Vst3Module() {
    if (pluginFactory != nullptr) pluginFactory->release();
    binary.reset();
}

bool Vst3Module::describe(std::string& error) {
    vst3::PFactoryInfo info{};
    if (pluginFactory->getFactoryInfo(&info) == vst3::kResultOk)
        vendor.assign(info.vendor, strnlen(info.vendor, sizeof info.vendor));
    vst3::IPluginFactory2* second = queried<vst3::IPluginFactory2>(pluginFactory);
    vst3::IPluginFactory3* third = queried<vst3::IPluginFactory3>(pluginFactory);
    const vst3::Int32 count = pluginFactory->countClasses();
    bool effectFound = false;
    for (vst3::Int32 index = 0; index < count; ++index) {
        Vst3Class entry;
        vst3::PClassInfoW wide{};
        vst3::PClassInfo2 narrow{};
        vst3::PClassInfo first{};
        if (third != nullptr && third->getClassInfoUnicode(index, &wide) == vst3::kResultOk) {
            std::memcpy(entry.cid.bytes, wide.cid, sizeof wide.cid);
            entry.category.assign(wide.category, strnlen(wide.category, sizeof wide.category));
            entry.name = vst3::toUtf8(wide.name, std::size(wide.name));
            entry.vendor = vst3::toUtf8(wide.vendor, std::size(wide.vendor));
            entry.version = vst3::toUtf8(wide.version, std::size(wide.version));
            entry.sdkVersion = vst3::toUtf8(wide.sdkVersion, std::size(wide.sdkVersion));
            entry.subCategories.assign(wide.subCategories,
                                       strnlen(wide.subCategories, sizeof wide.subCategories));
            entry.flags = wide.classFlags;
        } else if (second != nullptr && second->getClassInfo2(index, &narrow) == vst3::kResultOk) {
            std::memcpy(entry.cid.bytes, narrow.cid, sizeof narrow.cid);
            entry.category.assign(narrow.category,
                                  strnlen(narrow.category, sizeof narrow.category));
            entry.name.assign(narrow.name, strnlen(narrow.name, sizeof narrow.name));
            entry.vendor.assign(narrow.vendor, strnlen(narrow.vendor, sizeof narrow.vendor));
            entry.version.assign(narrow.version, strnlen(narrow.version, sizeof narrow.version));
            entry.sdkVersion.assign(narrow.sdkVersion,
                                    strnlen(narrow.sdkVersion, sizeof narrow.sdkVersion));
            entry.subCategories.assign(narrow.subCategories,
                                       strnlen(narrow.subCategories, sizeof narrow.subCategories));
            entry.flags = narrow.classFlags;
        } else if (pluginFactory->getClassInfo(index, &first) == vst3::kResultOk) {
            std::memcpy(entry.cid.bytes, first.cid, sizeof first.cid);
            entry.category.assign(first.category, strnlen(first.category, sizeof first.category));
            entry.name.assign(first.name, strnlen(first.name, sizeof first.name));
        } else {
            continue;
        }
        if (!effectFound && entry.category == vst3::kAudioEffectClass) {
            effectFound = true;
            effectIndex = classList.size();
        }
        classList.push_back(entry);
    }
    if (second != nullptr) second->release();
    if (third != nullptr) third->release();
    if (!effectFound) error = bundle + ": the factory lists no audio effect";
    return effectFound;
}

}  // namespace host
