// Texts as CompareNoCase compares them.
#pragma once

#include <string>
#include <string_view>

namespace prjcursor {

// The text with ASCII letters in lower case and every other byte as it is: two texts are
// equal ignoring ASCII case exactly when these are equal.
inline std::string asciiLowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  return lowered;
}

}  // namespace prjcursor
