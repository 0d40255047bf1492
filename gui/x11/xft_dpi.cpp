#include "gui/x11/xft_dpi.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace gui {

namespace {

constexpr std::string_view kDpiResource = "Xft.dpi";

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::optional<double> xftDpiResource(const char* resources) {
    if (resources == nullptr) return std::nullopt;
    std::string_view rest = resources;
    while (!rest.empty()) {
        const std::size_t lineEnd = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, lineEnd);
        rest.remove_prefix(std::min(lineEnd + 1, rest.size()));
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || trimmed(line.substr(0, colon)) != kDpiResource)
            continue;
        const std::string_view value = trimmed(line.substr(colon + 1));
        double dpi = 0.0;
        const auto [stop, error] = std::from_chars(value.data(), value.data() + value.size(), dpi,
                                                   std::chars_format::fixed);
        if (error != std::errc() || stop != value.data() + value.size()) return std::nullopt;
        return dpi;
    }
    return std::nullopt;
}

}  // namespace gui
