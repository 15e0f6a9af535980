/*
 * Wraps in-memory input as a Conversion, either converted or carrying only its name and an error.
 */
#include "TextInput.h"

#include <utility>

namespace prjimport {

Conversion unreadInput(std::string file, std::string error) {
  Conversion result;
  result.file = std::move(file);
  result.error = std::move(error);
  return result;
}

Conversion convertWithin(const std::string& file, std::string_view text, std::size_t maxBytes) {
  // A text of exactly maxBytes bytes is still converted.
  if (text.size() > maxBytes) return unreadInput(file, tooLargeError(maxBytes));
  return convertText(file, text);
}

}  // namespace prjimport
