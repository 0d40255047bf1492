#include "tests/plugin/loaded_plugin.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace testing_support {

std::shared_ptr<host::PluginLibrary> builtPlugin() {
    static std::shared_ptr<host::PluginLibrary> library = [] {
        std::string error;
        std::shared_ptr<host::PluginLibrary> opened =
            host::PluginLibrary::open(CRUMBLER_PLUGIN_PATH, error);
        if (!opened) throw std::runtime_error(error);
        return opened;
    }();
    return library;
}

std::unique_ptr<host::HostedEffect> startedEffect(const host::HostSettings& settings) {
    std::string error;
    std::unique_ptr<host::HostedEffect> effect =
        host::HostedEffect::create(builtPlugin(), error, settings);
    if (!effect) throw std::runtime_error(error);
    effect->start();
    return effect;
}

StderrCapture::StderrCapture() {
    std::fflush(stderr);
    char path[] = "/tmp/crumbler-stderr-XXXXXX";
    captureDescriptor = ::mkstemp(path);
    ::unlink(path);
    savedDescriptor = ::dup(2);
    ::dup2(captureDescriptor, 2);
}

StderrCapture::~StderrCapture() { finish(); }

std::string StderrCapture::finish() {
    if (savedDescriptor < 0) return text;
    std::fflush(stderr);
    ::dup2(savedDescriptor, 2);
    ::close(savedDescriptor);
    savedDescriptor = -1;
    ::lseek(captureDescriptor, 0, SEEK_SET);
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(captureDescriptor, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(captureDescriptor);
    return text;
}

}  // namespace testing_support
