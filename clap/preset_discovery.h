// The preset-discovery factory: one provider, whose presets are the 32
// factory programs inside the plug-in, each known by its number ("0" to
// "31") as the load key that preset-load takes.
#pragma once

#include "clap/abi/clap_abi.h"

namespace clap_edition {

const clap::PresetDiscoveryFactory& presetDiscoveryFactory();

}  // namespace clap_edition
