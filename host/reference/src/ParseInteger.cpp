#include "hostref/ParseInteger.h"

#include <charconv>
#include <system_error>

namespace hostref {

std::optional<int32_t> parseInt32(std::string_view text) noexcept {
  // from_chars takes no "+", which strtol-style readers of these texts always took.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace hostref
