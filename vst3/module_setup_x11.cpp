// The Linux module: X11 editors, and the artwork compiled into it.
#include "gui/x11/x11_backend.h"
#include "platform/embedded_resources.h"
#include "resources/embedded_artwork.h"
#include "vst3/module_setup.h"

void crumbler_vst3::prepareModule() {
    platform::useEmbeddedResources(&resources::embeddedArtwork);
    gui::useBackend(&gui::x11Backend());
}
