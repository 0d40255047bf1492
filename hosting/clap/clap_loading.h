// The CLAP side of the plug-in library (hosting/plugin_library.h): a module
// found by its clap_entry, and its effects answering through the VST 2.4
// record (clap_bridged_effect.h). 64-bit builds only, as the format's
// declarations are pinned (clap/abi/clap_abi.h); a 32-bit host refuses.
#pragma once

#include <memory>
#include <string>

#include "vst/vst_abi.h"

namespace host {

class ClapModule;

// What a CLAP plug-in is known by, beside what its effects answer.
struct ClapIdentity {
    std::string id, version, features;  // features separated by spaces
};

// The name a CLAP module exports its entry under.
constexpr const char* kClapEntrySymbol = "clap_entry";

// True for a file name ending in ".clap".
bool isClapFile(const std::string& path);
// The module of a loaded library's clap_entry; null with a reason.
std::shared_ptr<ClapModule> openClapModule(void* entry, const std::string& path,
                                           std::string& error);
ClapIdentity clapIdentity(const ClapModule& module);
// A new bridged effect of module; null when it makes none.
vst::AEffect* instantiateClap(const std::shared_ptr<ClapModule>& module, vst::HostCallback host);

}  // namespace host
