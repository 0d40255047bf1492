#include "harness/lv2_instance.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

#include "lv2/crumbler_lv2.h"
#include "parameters/parameter_model.h"

namespace testing_support {

const LV2_Descriptor* lv2Descriptor(std::uint32_t index) {
    static const LV2_Descriptor_Function lookup = [] {
        const std::string path =
            std::string(CRUMBLER_LV2_BUNDLE_PATH) + "/" + crumbler_lv2::kDspBinary;
        void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) throw std::runtime_error("cannot load " + path);
        return reinterpret_cast<LV2_Descriptor_Function>(::dlsym(library, "lv2_descriptor"));
    }();
    return lookup != nullptr ? lookup(index) : nullptr;
}

Lv2Instance::Lv2Instance() : descriptor(lv2Descriptor()) {
    if (descriptor == nullptr) throw std::runtime_error("the DSP library has no descriptor");
    const std::string bundle = std::string(CRUMBLER_LV2_BUNDLE_PATH) + "/";
    const LV2_Feature* noFeatures[] = {nullptr};
    handle = descriptor->instantiate(descriptor, 44100.0, bundle.c_str(), noFeatures);
    for (int index = 0; index < kNumParams; ++index) {
        controls[index] = parameters::kDefaultValues[index];
        if (handle != nullptr)
            connect(crumbler_lv2::kFirstControlPort + static_cast<std::uint32_t>(index),
                    &controls[index]);
    }
}

Lv2Instance::~Lv2Instance() {
    if (handle == nullptr) return;
    deactivate();
    descriptor->cleanup(handle);
}

void Lv2Instance::connectAudio(const float* inLeft, const float* inRight, float* outLeft,
                               float* outRight) {
    connect(crumbler_lv2::kInputLeft, const_cast<float*>(inLeft));
    connect(crumbler_lv2::kInputRight, const_cast<float*>(inRight));
    connect(crumbler_lv2::kOutputLeft, outLeft);
    connect(crumbler_lv2::kOutputRight, outRight);
}

void Lv2Instance::activate() {
    descriptor->activate(handle);
    active = true;
}

void Lv2Instance::deactivate() {
    if (active) descriptor->deactivate(handle);
    active = false;
}

}  // namespace testing_support
