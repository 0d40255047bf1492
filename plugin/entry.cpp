// The library's exported entry: asks the host's version, sets up the module,
// then creates one effect and hands the host its record.
#include "plugin/crumbler.h"
#include "plugin/module_setup.h"
#include "vst/vst_abi.h"

#if defined(_WIN32)
#define CRUMBLER_EXPORT
#else
#define CRUMBLER_EXPORT __attribute__((visibility("default")))
#endif

extern "C" CRUMBLER_EXPORT vst::AEffect* VST_CALL VSTPluginMain(vst::HostCallback host) noexcept {
    if (host == nullptr) return nullptr;
    try {
        if (host(nullptr, vst::audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) return nullptr;
        prepareModule();
        auto* effect = new Crumbler(host);
        return effect->getAeffect();
    } catch (...) {
        return nullptr;
    }
}

#if !defined(_WIN32)
// Older hosts look the entry up as "main": one function under a second export
// name at the same address. (A C++ function cannot be called main, hence the
// assembler name; the Windows build names both exports in its .def file.)
extern "C" CRUMBLER_EXPORT __attribute__((alias("VSTPluginMain"))) vst::AEffect* entryAlias(
    vst::HostCallback host) noexcept __asm__("main");
#endif
