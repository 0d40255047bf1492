#include "hosting/lv2/urid_map.h"

namespace host {

UridMap::UridMap()
    : mapData{this, [](LV2_URID_Map_Handle self,
                       const char* uri) { return static_cast<UridMap*>(self)->map(uri); }},
      unmapData{this, [](LV2_URID_Unmap_Handle self, LV2_URID urid) {
                    return static_cast<UridMap*>(self)->unmap(urid);
                }} {}

LV2_URID UridMap::map(const char* uri) {
    if (uri == nullptr) return 0;
    const auto found = urids.find(uri);
    if (found != urids.end()) return found->second;
    uris.emplace_back(uri);
    const auto urid = static_cast<LV2_URID>(uris.size());
    urids.emplace(uris.back(), urid);
    return urid;
}

const char* UridMap::unmap(LV2_URID urid) const {
    if (urid == 0 || urid > uris.size()) return nullptr;
    return uris[urid - 1].c_str();
}

}  // namespace host
