// The built VST3 bundle, its module loaded once per test process and reached
// only through its exports, as a VST3 host reaches it; and instances of its
// effect set up the way hosts set them up.
#pragma once

#include <functional>
#include <memory>

#include "hosting/vst3/vst3_instance.h"
#include "hosting/vst3/vst3_module.h"

namespace testing_support {

std::shared_ptr<host::Vst3Module> builtVst3Module();

// A new instance, not yet set up; events hears what its controller tells the host.
std::unique_ptr<host::Vst3Instance> vst3Instance(
    std::function<void(const host::ControllerEvent&)> events = {});

// A new instance set up at rate for blocks up to maxBlock, active and processing.
std::unique_ptr<host::Vst3Instance> startedVst3Instance(
    double rate = 44100.0, int maxBlock = 4096,
    std::function<void(const host::ControllerEvent&)> events = {});

}  // namespace testing_support
