// A library that exports the entry but never returns an effect.
#include "vst/vst_abi.h"

extern "C" __attribute__((visibility("default"))) vst::AEffect* VSTPluginMain(
    vst::HostCallback /*callback*/) {
    return nullptr;
}
