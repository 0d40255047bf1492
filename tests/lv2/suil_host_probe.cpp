// Preloaded into a real LV2 host that embeds UIs through suil (jalv), this
// records what a UI tells the host: every port write the host's own write
// function receives, and, through suil's touch function, which the probe
// sets where the host leaves it unset, every start and end of a gesture.
// One line each, appended to the file CRUMBLER_SUIL_PROBE_LOG names:
//   write PORT VALUE
//   touch PORT begin|end
#include <dlfcn.h>
#include <suil/suil.h>

#include <cstdio>
#include <cstdlib>

namespace {

SuilPortWriteFunc hostWrite = nullptr;

void record(const char* line) {
    const char* path = std::getenv("CRUMBLER_SUIL_PROBE_LOG");
    if (path == nullptr) return;
    if (std::FILE* log = std::fopen(path, "a")) {
        std::fputs(line, log);
        std::fclose(log);
    }
}

void recordWrite(SuilController controller, uint32_t port, uint32_t size, uint32_t protocol,
                 const void* buffer) {
    if (protocol == 0 && size == sizeof(float)) {
        char line[64];
        std::snprintf(line, sizeof line, "write %u %.6f\n", port,
                      static_cast<double>(*static_cast<const float*>(buffer)));
        record(line);
    }
    hostWrite(controller, port, size, protocol, buffer);
}

void recordTouch(SuilController /*controller*/, uint32_t port, bool grabbed) {
    char line[64];
    std::snprintf(line, sizeof line, "touch %u %s\n", port, grabbed ? "begin" : "end");
    record(line);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) SuilHost* suil_host_new(
    SuilPortWriteFunc write, SuilPortIndexFunc index, SuilPortSubscribeFunc subscribe,
    SuilPortUnsubscribeFunc unsubscribe) {
    using HostNew = SuilHost* (*)(SuilPortWriteFunc, SuilPortIndexFunc, SuilPortSubscribeFunc,
                                  SuilPortUnsubscribeFunc);
    const auto real = reinterpret_cast<HostNew>(::dlsym(RTLD_NEXT, "suil_host_new"));
    if (real == nullptr) return nullptr;
    hostWrite = write;
    SuilHost* host = real(write != nullptr ? recordWrite : nullptr, index, subscribe, unsubscribe);
    if (host != nullptr) suil_host_set_touch_func(host, recordTouch);
    return host;
}
