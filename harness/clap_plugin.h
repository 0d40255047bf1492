// The built CLAP module, loaded once per test process through the hosting
// library as a host loads it, and instances of it.
#pragma once

#include <memory>

#include "hosting/clap/clap_instance.h"
#include "hosting/plugin_library.h"

namespace testing_support {

std::shared_ptr<host::PluginLibrary> builtClapPlugin();
std::shared_ptr<host::ClapModule> builtClapModule();

// A new instance, created and initialised, offered what offer says.
std::unique_ptr<host::ClapInstance> clapInstance(const host::ClapHostOffer& offer = {});
// The same, activated at 44100 Hz for blocks of up to maxFrames.
std::unique_ptr<host::ClapInstance> activeClapInstance(std::uint32_t maxFrames = 4096,
                                                       const host::ClapHostOffer& offer = {});

}  // namespace testing_support
