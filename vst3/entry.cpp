// The module's exported entries: the factory, and the calls hosts make once
// after loading and once before unloading (ModuleEntry and ModuleExit on
// Linux, InitDll and ExitDll on Windows). The module keeps nothing that
// needs them: they answer that it is ready.
#include "vst3/abi/vst3_base.h"
#include "vst3/factory.h"
#include "vst3/module_setup.h"

#if defined(_WIN32)
#define CRUMBLER_EXPORT
#else
#define CRUMBLER_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

CRUMBLER_EXPORT vst3::IPluginFactory* VST3_CALL GetPluginFactory() noexcept {
    crumbler_vst3::prepareModule();
    return &crumbler_vst3::moduleFactory();
}

#if defined(_WIN32)
CRUMBLER_EXPORT bool VST3_CALL InitDll() noexcept { return true; }
CRUMBLER_EXPORT bool VST3_CALL ExitDll() noexcept { return true; }
#else
CRUMBLER_EXPORT bool VST3_CALL ModuleEntry(void* /*libraryHandle*/) noexcept { return true; }
CRUMBLER_EXPORT bool VST3_CALL ModuleExit() noexcept { return true; }
#endif

}  // extern "C"
