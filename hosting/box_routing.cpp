#include "hosting/box_routing.h"

#include <stdlib.h>

namespace host {

void routeErrorBoxesToStandardError() {
#ifdef _WIN32
    if (::getenv("CRUMBLER_ERROR_BOX") == nullptr) ::_putenv_s("CRUMBLER_ERROR_BOX", "stderr");
#else
    ::setenv("CRUMBLER_ERROR_BOX", "stderr", 0);
#endif
}

}  // namespace host
