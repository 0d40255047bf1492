// The two pieces of JSON the host writes: strings and numbers.
#pragma once

#include <string>
#include <string_view>

namespace host {

// A JSON string literal; bytes outside ASCII are passed through, control
// characters escaped.
std::string jsonQuoted(std::string_view text);
// The shortest text that reads back as the same float.
std::string jsonNumber(float value);

}  // namespace host
