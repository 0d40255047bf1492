// The URID map and unmap features a host gives LV2 plug-ins and UIs: every
// URI gets a number, the same one each time it is asked. [any] thread, one
// at a time: this host asks from one thread only.
#pragma once

#include <lv2/urid/urid.h>

#include <deque>
#include <string>
#include <unordered_map>

namespace host {

class UridMap {
public:
    UridMap();
    UridMap(const UridMap&) = delete;
    UridMap& operator=(const UridMap&) = delete;

    LV2_URID map(const char* uri);
    const char* unmap(LV2_URID urid) const;

    LV2_URID_Map* mapFeatureData() { return &mapData; }
    LV2_URID_Unmap* unmapFeatureData() { return &unmapData; }

private:
    std::deque<std::string> uris;  // URID n is uris[n - 1]; a deque never moves them
    std::unordered_map<std::string, LV2_URID> urids;
    LV2_URID_Map mapData;
    LV2_URID_Unmap unmapData;
};

}  // namespace host
