/*
 * Walks the host's feature array once, keeping the pointers the UI needs, and then reads the
 * editor's options. The option values are tagged with URIDs, numbers that only the host's map can
 * tie to a URI, so the options can be read only when both the options and the map were found.
 * Whatever is absent keeps its default from HostFeatures or EditorOptions.
 */
#include "lv2/ui/host_features.h"

#include <lv2/atom/atom.h>
#include <lv2/options/options.h>
#include <lv2/parameters/parameters.h>
#include <lv2/urid/urid.h>

#include <cstring>

namespace crumbler_lv2 {

namespace {

// A number option of any of the atom types hosts use for it; fallback when
// the host gives another type.
float numberOf(const LV2_Options_Option& option, LV2_URID_Map& map, float fallback) {
    if (option.value == nullptr) return fallback;
    // The size is checked with the type, so that the read never runs past the value the host
    // stored.
    if (option.type == map.map(map.handle, LV2_ATOM__Float) && option.size == sizeof(float))
        return *static_cast<const float*>(option.value);
    if (option.type == map.map(map.handle, LV2_ATOM__Double) && option.size == sizeof(double))
        return static_cast<float>(*static_cast<const double*>(option.value));
    if (option.type == map.map(map.handle, LV2_ATOM__Int) && option.size == sizeof(int32_t))
        return static_cast<float>(*static_cast<const int32_t*>(option.value));
    return fallback;
}

EditorOptions readOptions(const LV2_Options_Option* options, LV2_URID_Map* map) {
    EditorOptions read;
    if (options == nullptr || map == nullptr) return read;
    const LV2_URID sampleRate = map->map(map->handle, LV2_PARAMETERS__sampleRate);
    const LV2_URID scaleFactor = map->map(map->handle, LV2_UI__scaleFactor);
    constexpr float kNoFactor = 0.0f;  // not a factor: the scale choice passes over it
    // The array has no count: an entry whose key is 0 ends it.
    for (const LV2_Options_Option* option = options; option->key != 0; ++option) {
        if (option->context != LV2_OPTIONS_INSTANCE) continue;
        if (option->key == sampleRate) read.sampleRate = numberOf(*option, *map, read.sampleRate);
        // An unreadable rate leaves the earlier one standing, but an unreadable factor is stored
        // as 0, so the optional is then filled rather than empty.
        if (option->key == scaleFactor) read.scaleFactor = numberOf(*option, *map, kNoFactor);
    }
    return read;
}

}  // namespace

HostFeatures readHostFeatures(const LV2_Feature* const* features) {
    HostFeatures found;
    const LV2_Options_Option* options = nullptr;
    LV2_URID_Map* map = nullptr;
    for (const LV2_Feature* const* f = features; f != nullptr && *f != nullptr; ++f) {
        const char* uri = (*f)->URI;
        void* data = (*f)->data;
        if (std::strcmp(uri, LV2_UI__parent) == 0) found.parent = data;
        if (std::strcmp(uri, LV2_UI__touch) == 0)
            found.touch = static_cast<const LV2UI_Touch*>(data);
        if (std::strcmp(uri, LV2_UI__resize) == 0)
            found.resize = static_cast<const LV2UI_Resize*>(data);
        if (std::strcmp(uri, LV2_OPTIONS__options) == 0)
            options = static_cast<const LV2_Options_Option*>(data);
        if (std::strcmp(uri, LV2_URID__map) == 0) map = static_cast<LV2_URID_Map*>(data);
    }
    // Read after the loop, because the host may list the map after the options.
    found.options = readOptions(options, map);
    return found;
}

}  // namespace crumbler_lv2
