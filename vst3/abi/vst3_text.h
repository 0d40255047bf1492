// The interface's texts are UTF-16 in fixed arrays (String128) and ASCII in
// the class records; ours are ASCII and UTF-8. Conversions for both sides.
#pragma once

#include <cstddef>
#include <string>

#include "vst3/abi/vst3_base.h"

namespace vst3 {

// text into dest, a UTF-16 array of capacity units, cut to fit with its
// NUL. Bytes of UTF-8 sequences become replacement characters: the texts
// that cross are ASCII.
inline void copyToUtf16(Char16* dest, std::size_t capacity, const char* text) {
    if (capacity == 0) return;
    std::size_t length = 0;
    for (; text != nullptr && text[length] != '\0' && length + 1 < capacity; ++length) {
        const auto byte = static_cast<unsigned char>(text[length]);
        dest[length] = byte < 0x80 ? static_cast<Char16>(byte) : u'\uFFFD';
    }
    dest[length] = u'\0';
}

// text into dest, an ASCII array of capacity bytes, cut to fit with its NUL.
inline void copyToAscii(char* dest, std::size_t capacity, const char* text) {
    if (capacity == 0) return;
    std::size_t length = 0;
    for (; text != nullptr && text[length] != '\0' && length + 1 < capacity; ++length)
        dest[length] = text[length];
    dest[length] = '\0';
}

// A UTF-16 text up to its NUL or capacity units, as UTF-8.
inline std::string toUtf8(const Char16* text, std::size_t capacity = kString128Length) {
    std::string out;
    for (std::size_t i = 0; text != nullptr && i < capacity && text[i] != u'\0'; ++i) {
        char32_t code = text[i];
        // A surrogate pair is one character beyond the first 64 K.
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < capacity && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

}  // namespace vst3
