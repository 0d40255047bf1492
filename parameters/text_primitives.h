// The few ways the parameter texts are written, each locale-independent and
// bounded: the floor of every text the effect shows, whatever the format.
#pragma once

#include <cstddef>
#include <cstdint>

namespace parameters {

// Copies at most maxLen characters of src and always writes a NUL after them.
void copyLimited(char* dst, const char* src, std::size_t maxLen);

// The decimal digits of value, at most maxLen characters and a NUL.
void writeWhole(std::int32_t value, char* text, std::size_t maxLen);

// value * 100 rounded to a whole number ("%01.0f"), with its NUL; text holds
// at least 64 characters, room for any float.
void writePercent(char* text, float value);

}  // namespace parameters
