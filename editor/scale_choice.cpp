/*
 * Settles on one offered scale by trying the sources in order of precedence. chooseEditorScale
 * gathers the setting and the host's factor, and chooseScale rounds each through nearestScale
 * until one is usable. The desktop is looked up only after that first pass yields nothing.
 */
#include "editor/scale_choice.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "editor/scaled_layout.h"
#include "gui/desktop_scale.h"

namespace editor_scale {

std::optional<double> nearestScale(double factor) {
    if (!std::isfinite(factor) || factor <= 0.0) return std::nullopt;
    double nearest = editor_layout::kScales[0];
    for (const double offered : editor_layout::kScales) {
        // Offered scales go up, so the later of two equally near ones is the larger.
        if (std::fabs(factor - offered) <= std::fabs(factor - nearest)) nearest = offered;
    }
    return nearest;
}

std::optional<double> parseScaleSetting(const char* text) {
    if (text == nullptr) return std::nullopt;
    const char* end = text + std::strlen(text);
    double factor = 0.0;
    const auto [stop, error] = std::from_chars(text, end, factor, std::chars_format::fixed);
    // The whole text must be used up: "1.5x" stops at the x and is refused. "-1" and "inf" do
    // parse, and nearestScale turns them away later.
    if (error != std::errc() || stop != end) return std::nullopt;
    return factor;
}

ScaleChoice chooseScale(const ScaleSources& sources) {
    const std::pair<const std::optional<double>&, ScaleSource> inOrder[] = {
        {sources.setting, ScaleSource::setting},
        {sources.host, ScaleSource::host},
        {sources.desktop, ScaleSource::desktop},
    };
    for (const auto& [factor, source] : inOrder) {
        if (!factor) continue;
        // An unusable factor does not end the search: a setting of 0 with a host factor of 2 gives
        // 2 from the host.
        if (const std::optional<double> scale = nearestScale(*factor)) return {*scale, source};
    }
    return {1.0, ScaleSource::none};
}

ScaleChoice chooseEditorScale(std::optional<double> hostFactor, void* parent) {
    ScaleSources sources{parseScaleSetting(std::getenv(kSettingVariable)), hostFactor,
                         std::nullopt};
    const ScaleChoice decided = chooseScale(sources);
    if (decided.source != ScaleSource::none) return decided;
    // Asking the desktop may mean a connection to the display: only when needed.
    sources.desktop = gui::desktopScaleFactor(parent);
    return chooseScale(sources);
}

}  // namespace editor_scale
