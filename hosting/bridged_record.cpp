#include "hosting/bridged_record.h"

#include <algorithm>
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

}  // namespace host
