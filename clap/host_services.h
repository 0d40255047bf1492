// What the host offers the plug-in, looked up once when the plug-in is
// initialised (the format allows no earlier look-up). Every pointer is null
// when the host does not offer that extension or leaves out an entry of it
// that the edition needs.
#pragma once

#include "clap/abi/clap_abi.h"

namespace clap_edition {

struct HostServices {
    const clap::Host* host = nullptr;
    const clap::HostParams* params = nullptr;
    const clap::HostGui* gui = nullptr;
    const clap::HostTimerSupport* timers = nullptr;
    const clap::HostPosixFdSupport* fds = nullptr;
    const clap::HostThreadCheck* threadCheck = nullptr;
    const clap::HostPresetLoad* presetLoad = nullptr;

    // [main] Looks the extensions up; host must not be null.
    static HostServices lookUp(const clap::Host* host);

    // [any] False only when the host can tell and says the caller is not on
    // its main thread.
    bool onMainThread() const;

    // [any] Asks the host to call process or flush soon, for output events.
    void requestFlush() const;
};

}  // namespace clap_edition
