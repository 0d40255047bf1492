// What the factory tells hosts of its two classes, and what the bundle's
// moduleinfo.json repeats for hosts that read it instead of loading the
// module: one place for both, from the product's identity.
#pragma once

#include "core/identity.h"
#include "vst3/abi/vst3_editing.h"
#include "vst3/abi/vst3_processing.h"

namespace crumbler_vst3 {

// The version of the interface these declarations follow, as hosts expect
// it in PClassInfo2::sdkVersion.
constexpr const char* kSdkVersion = "VST 3.7.14";

constexpr const char* kVendorEmail = "";
constexpr vst3::Int32 kFactoryFlags = vst3::PFactoryInfo::kUnicode;

// The processor and the controller share nothing but what the host passes
// between them, so they may run apart.
constexpr const char* kProcessorName = core::kEffectName;
constexpr const char* kProcessorCategory = vst3::kAudioEffectClass;
constexpr const char* kProcessorSubCategories = vst3::kFxDistortion;
constexpr vst3::UInt32 kProcessorFlags = vst3::kDistributable | vst3::kSimpleModeSupported;

constexpr const char* kControllerName = "Crumbler2 Controller";
constexpr const char* kControllerCategory = vst3::kComponentControllerClass;

struct ClassFacts {
    const core::ClassId& id;
    const char* category;
    const char* name;
    vst3::UInt32 flags;
    const char* subCategories;
};

// In the order the factory lists them.
constexpr ClassFacts kClasses[] = {
    {core::kVst3ProcessorId, kProcessorCategory, kProcessorName, kProcessorFlags,
     kProcessorSubCategories},
    {core::kVst3ControllerId, kControllerCategory, kControllerName, 0, ""},
};

}  // namespace crumbler_vst3
