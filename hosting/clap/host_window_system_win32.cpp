#include "hosting/clap/host_window_system.h"

namespace host {

const char* const kEditorWindowApi = clap::kWindowApiWin32;

clap::Window editorWindow(void* parent) {
    clap::Window window{};
    window.api = kEditorWindowApi;
    window.win32 = parent;
    return window;
}

// Windows editors get their events as window messages.
std::vector<int> readableDescriptors(const std::set<int>& /*watched*/, int /*timeoutMs*/) {
    return {};
}

}  // namespace host
