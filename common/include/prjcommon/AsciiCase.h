// ASCII letter case: the one lower- and upper-casing that every comparison ignoring case is
// made of.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace prjcommon {

// c in lower case when it is an ASCII capital; every other byte as it is.
constexpr char asciiLower(char c) noexcept {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

// The text with ASCII letters in lower case and every other byte as it is: two texts are
// equal ignoring ASCII case exactly when these are equal.
inline std::string asciiLowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = asciiLower(c);
  return lowered;
}

// c in upper case when it is an ASCII small letter; every other byte as it is.
constexpr char asciiUpper(char c) noexcept {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c;
}

// The text with ASCII letters in upper case and every other byte as it is.
inline std::string asciiUppered(std::string_view text) {
  std::string uppered(text);
  for (char& c : uppered) c = asciiUpper(c);
  return uppered;
}

// Whether a and b are the same text ignoring ASCII letter case.
// Texts are nearly always written alike, so equal bytes are settled at once by one compare;
// only where bytes differ is the case asked.
constexpr bool asciiEqualIgnoringCase(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  if (a == b) return true;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && asciiLower(a[i]) != asciiLower(b[i])) return false;
  return true;
}

}  // namespace prjcommon
