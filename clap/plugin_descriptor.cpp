#include "clap/plugin_descriptor.h"

#include "core/identity.h"

namespace clap_edition {

const clap::PluginDescriptor& pluginDescriptor() {
    static const char* const kFeatures[] = {clap::kFeatureAudioEffect, clap::kFeatureDistortion,
                                            clap::kFeatureStereo, nullptr};
    static const clap::PluginDescriptor kDescriptor = {
        clap::kVersion,
        core::kClapId,
        core::kEffectName,
        core::kVendor,
        core::kProductUrl,
        core::kProductUrl,
        core::kVendorUrl,
        core::kVersionText,
        "A stereo lo-fi effect: two resonant filters around bit and sample-rate reduction",
        kFeatures};
    return kDescriptor;
}

}  // namespace clap_edition
