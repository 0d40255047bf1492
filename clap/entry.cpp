// The module's one export, clap_entry: init and deinit counted, so that a
// host (or a wrapper inside it) that calls them more than once is served
// until its last deinit; the plug-in factory with its one plug-in and the
// preset-discovery factory, answered only while initialised.
#include <atomic>
#include <cstring>

#include "clap/abi/clap_abi.h"
#include "clap/module_setup.h"
#include "clap/plugin_descriptor.h"
#include "clap/plugin_record.h"
#include "clap/preset_discovery.h"
#include "core/identity.h"

namespace clap_edition {

namespace {

// What init sets up is the same each time (module_setup.h), so two inits at
// once on two threads need no lock: only the count must be exact.
std::atomic<int> initCount{0};

bool initialised() { return initCount.load() > 0; }

bool CLAP_CALL init(const char* /*pluginPath*/) noexcept {
    prepareModule();
    initCount.fetch_add(1);
    return true;
}

// A deinit without an init before it changes nothing.
void CLAP_CALL deinit() noexcept {
    int count = initCount.load();
    while (count > 0 && !initCount.compare_exchange_weak(count, count - 1)) {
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
