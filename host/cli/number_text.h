// Numbers typed on the command line, read the same in every locale and only
// when the whole text is the number.
#pragma once

#include <optional>
#include <string_view>

namespace host {

std::optional<long> parseWholeNumber(std::string_view text);
// Finite values only: "nan" and "inf" are refused like any other non-number.
std::optional<double> parseDecimal(std::string_view text);

}  // namespace host
