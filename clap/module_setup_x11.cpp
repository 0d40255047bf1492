// The Linux module: X11 editors inside the host's X11 window, with the
// artwork compiled into the module.
#include <cstdint>

#include "clap/module_setup.h"
#include "gui/x11/x11_backend.h"
#include "platform/embedded_resources.h"
#include "resources/embedded_artwork.h"

namespace clap_edition {

void prepareModule() {
    platform::useEmbeddedResources(&resources::embeddedArtwork);
    gui::useBackend(&gui::x11Backend());
}

const char* const kWindowApi = clap::kWindowApiX11;

void* nativeParent(const clap::Window& window) {
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(window.x11));
}

}  // namespace clap_edition
