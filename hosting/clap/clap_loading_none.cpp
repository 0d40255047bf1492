// The 32-bit host's CLAP side: it knows the files and loads none.
#include "hosting/clap/clap_loading.h"

namespace host {

bool isClapFile(const std::string& path) {
    return path.size() > 5 && path.compare(path.size() - 5, 5, ".clap") == 0;
}

std::shared_ptr<ClapModule> openClapModule(void* /*entry*/, const std::string& path,
                                           std::string& error) {
    error = path + ": CLAP plug-ins load in the 64-bit host only";
    return nullptr;
}

ClapIdentity clapIdentity(const ClapModule& /*module*/) { return {}; }

vst::AEffect* instantiateClap(const std::shared_ptr<ClapModule>& /*module*/,
                              vst::HostCallback /*host*/) {
    return nullptr;
}

}  // namespace host
