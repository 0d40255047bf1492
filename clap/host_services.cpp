#include "clap/host_services.h"

#include <cstring>

namespace clap_edition {

namespace {

template <typename Extension>
const Extension* extension(const clap::Host* host, const char* id) {
    if (host->getExtension == nullptr) return nullptr;
    return static_cast<const Extension*>(host->getExtension(host, id));
}

}  // namespace

HostServices HostServices::lookUp(const clap::Host* host) {
    HostServices services;
    services.host = host;
    services.params = extension<clap::HostParams>(host, clap::kExtParams);
    if (services.params != nullptr && services.params->requestFlush == nullptr)
        services.params = nullptr;
    services.gui = extension<clap::HostGui>(host, clap::kExtGui);
    services.timers = extension<clap::HostTimerSupport>(host, clap::kExtTimerSupport);
    if (services.timers != nullptr &&
        (services.timers->registerTimer == nullptr || services.timers->unregisterTimer == nullptr))
        services.timers = nullptr;
    services.fds = extension<clap::HostPosixFdSupport>(host, clap::kExtPosixFdSupport);
    if (services.fds != nullptr &&
        (services.fds->registerFd == nullptr || services.fds->unregisterFd == nullptr))
        services.fds = nullptr;
    services.threadCheck = extension<clap::HostThreadCheck>(host, clap::kExtThreadCheck);
    if (services.threadCheck != nullptr && services.threadCheck->isMainThread == nullptr)
        services.threadCheck = nullptr;
    services.presetLoad = extension<clap::HostPresetLoad>(host, clap::kExtPresetLoad);
    if (services.presetLoad == nullptr)
        services.presetLoad = extension<clap::HostPresetLoad>(host, clap::kExtPresetLoadCompat);
    return services;
}

bool HostServices::onMainThread() const {
    return threadCheck == nullptr || threadCheck->isMainThread(host);
}

void HostServices::requestFlush() const {
    if (params != nullptr) params->requestFlush(host);
}

}  // namespace clap_edition
