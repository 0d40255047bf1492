// The Linux module: X11 editors, and the artwork compiled into it.
#include "gui/x11/x11_backend.h"
#include "platform/embedded_resources.h"
#include "plugin/module_setup.h"
#include "resources/embedded_artwork.h"

void prepareModule() {
    platform::useEmbeddedResources(&resources::embeddedArtwork);
    gui::useBackend(&gui::x11Backend());
}
