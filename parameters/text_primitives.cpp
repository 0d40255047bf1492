#include "parameters/text_primitives.h"

#include <charconv>
#include <cstring>

namespace parameters {

void copyLimited(char* dst, const char* src, std::size_t maxLen) {
    std::size_t n = 0;
    while (n < maxLen && src[n] != '\0') {
        dst[n] = src[n];
        ++n;
    }
    dst[n] = '\0';
}

void writeWhole(std::int32_t value, char* text, std::size_t maxLen) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits - 1, value);
    *result.ptr = '\0';
    copyLimited(text, digits, maxLen);
}

void writePercent(char* text, float value) {
    const float percent = value * 100.0f;
    char digits[64];
    const auto result = std::to_chars(digits, digits + sizeof digits - 1,
                                      static_cast<double>(percent), std::chars_format::fixed, 0);
    *result.ptr = '\0';
    std::memcpy(text, digits, static_cast<std::size_t>(result.ptr - digits) + 1);
}

}  // namespace parameters
