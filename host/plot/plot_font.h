// The family every text of the plots is drawn in: one that fonts-liberation
// installs, which the main job's set-up brings. A family missing would be
// drawn in whatever fontconfig puts in its place.
#pragma once

namespace host {

inline constexpr const char* kPlotFontFamily = "Liberation Sans";

}  // namespace host
