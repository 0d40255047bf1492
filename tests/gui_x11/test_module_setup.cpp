// The test module: X11 editors, with the stand-in artwork instead of the
// real one.
#include "gui/x11/x11_backend.h"
#include "plugin/module_setup.h"
#include "test_resources.h"

void prepareModule() {
    test_resources::install();
    gui::useBackend(&gui::x11Backend());
}
