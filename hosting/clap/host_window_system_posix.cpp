#include <poll.h>

#include <cstdint>

#include "hosting/clap/host_window_system.h"

namespace host {

const char* const kEditorWindowApi = clap::kWindowApiX11;

clap::Window editorWindow(void* parent) {
    clap::Window window{};
    window.api = kEditorWindowApi;
    window.x11 = static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(parent));
    return window;
}

std::vector<int> readableDescriptors(const std::set<int>& watched, int timeoutMs) {
    std::vector<pollfd> polled;
    for (const int fd : watched) polled.push_back({fd, POLLIN, 0});
    std::vector<int> readable;
    if (polled.empty() || ::poll(polled.data(), polled.size(), timeoutMs) <= 0) return readable;
    for (const pollfd& entry : polled)
        if ((entry.revents & (POLLIN | POLLERR | POLLHUP)) != 0) readable.push_back(entry.fd);
    return readable;
}

}  // namespace host
