// The module's one export, clap_entry: init and deinit counted, so that a
// host (or a wrapper inside it) that calls them more than once is served
// until its last deinit; the plug-in factory with its one plug-in and the
// preset-discovery factory, answered only while initialised.
#include <cstring>
#include <mutex>

#include "clap/abi/clap_abi.h"
#include "clap/module_setup.h"
#include "clap/plugin_descriptor.h"
#include "clap/plugin_record.h"
#include "clap/preset_discovery.h"
#include "core/identity.h"

namespace clap_edition {

namespace {

std::mutex initLock;
int initCount = 0;

bool initialised() {
    const std::lock_guard<std::mutex> guard(initLock);
    return initCount > 0;
}

bool CLAP_CALL init(const char* /*pluginPath*/) noexcept {
    try {
        const std::lock_guard<std::mutex> guard(initLock);
        if (initCount++ == 0) prepareModule();
        return true;
    } catch (...) {
        return false;
    }
}

void CLAP_CALL deinit() noexcept {
    try {
        const std::lock_guard<std::mutex> guard(initLock);
        if (initCount > 0) --initCount;
    } catch (...) {
    }
}

std::uint32_t CLAP_CALL pluginCount(const clap::PluginFactory* /*factory*/) noexcept { return 1; }

const clap::PluginDescriptor* CLAP_CALL descriptorAt(const clap::PluginFactory* /*factory*/,
                                                     std::uint32_t index) noexcept {
    return index == 0 ? &pluginDescriptor() : nullptr;
}

const clap::Plugin* CLAP_CALL createPlugin(const clap::PluginFactory* /*factory*/,
                                           const clap::Host* host, const char* id) noexcept {
    if (id == nullptr || std::strcmp(id, core::kClapId) != 0 || !initialised()) return nullptr;
    return createEffect(host);
}

const clap::PluginFactory kPluginFactory = {pluginCount, descriptorAt, createPlugin};

const void* CLAP_CALL factory(const char* id) noexcept {
    if (id == nullptr || !initialised()) return nullptr;
    if (std::strcmp(id, clap::kPluginFactoryId) == 0) return &kPluginFactory;
    if (std::strcmp(id, clap::kPresetDiscoveryFactoryId) == 0 ||
        std::strcmp(id, clap::kPresetDiscoveryFactoryIdCompat) == 0)
        return &presetDiscoveryFactory();
    return nullptr;
}

}  // namespace

}  // namespace clap_edition

#if defined(_WIN32)
#define CRUMBLER_CLAP_EXPORT __declspec(dllexport)
#else
#define CRUMBLER_CLAP_EXPORT __attribute__((visibility("default")))
#endif

extern "C" CRUMBLER_CLAP_EXPORT const clap::PluginEntry clap_entry = {
    clap::kVersion, clap_edition::init, clap_edition::deinit, clap_edition::factory};
