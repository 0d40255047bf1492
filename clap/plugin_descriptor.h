// Who the plug-in is to a CLAP host, from the core's identity.
#pragma once

#include "clap/abi/clap_abi.h"

namespace clap_edition {

const clap::PluginDescriptor& pluginDescriptor();

}  // namespace clap_edition
