#include "harness/loaded_vst3.h"

#include <stdexcept>
#include <string>

namespace testing_support {

std::shared_ptr<host::Vst3Module> builtVst3Module() {
    static std::shared_ptr<host::Vst3Module> module = [] {
        std::string error;
        std::shared_ptr<host::Vst3Module> opened =
            host::Vst3Module::open(CRUMBLER_VST3_BUNDLE_PATH, error);
        if (!opened) throw std::runtime_error(error);
        return opened;
    }();
    return module;
}

std::unique_ptr<host::Vst3Instance> vst3Instance(
    std::function<void(const host::ControllerEvent&)> events) {
    std::string error;
    std::unique_ptr<host::Vst3Instance> instance =
        host::Vst3Instance::create(builtVst3Module(), error, std::move(events));
    if (!instance) throw std::runtime_error(error);
    return instance;
}

std::unique_ptr<host::Vst3Instance> startedVst3Instance(
    double rate, int maxBlock, std::function<void(const host::ControllerEvent&)> events) {
    std::unique_ptr<host::Vst3Instance> instance = vst3Instance(std::move(events));
    if (!instance->setup(rate, maxBlock) || !instance->start())
        throw std::runtime_error("the VST3 processor would not start");
    return instance;
}

}  // namespace testing_support
