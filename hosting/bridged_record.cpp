#include "hosting/bridged_record.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace host {

namespace {

constexpr std::size_t kLongestText = 255;

}  // namespace

void copyBridgedText(void* buffer, const std::string& text) {
    if (buffer == nullptr) return;
    const std::size_t length = std::min(text.size(), kLongestText);
    std::memcpy(buffer, text.data(), length);
    static_cast<char*>(buffer)[length] = '\0';
}

vst::IntPtr bridgedCanDo(const void* capability) {
    return capability != nullptr &&
                   std::strcmp(static_cast<const char*>(capability), vst::kCanDoViewScaling) == 0
               ? 1
               : 0;
}

std::optional<float> requestedScale(vst::Int32 index, vst::IntPtr value, float factor) {
    if (index != vst::kScaleRequestIndex || value != vst::kScaleRequestValue) return std::nullopt;
    if (!(factor > 0.0f && std::isfinite(factor))) return std::nullopt;
    return factor;
}

}  // namespace host
