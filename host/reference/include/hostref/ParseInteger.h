// Reading a whole text as a decimal integer, as catalogue files and command lines write
// codes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace hostref {

// The value of text when all of it is a decimal 32-bit integer (an optional sign, then
// digits); nothing otherwise (empty, other characters, out of range).
std::optional<int32_t> parseInt32(std::string_view text) noexcept;

}  // namespace hostref
