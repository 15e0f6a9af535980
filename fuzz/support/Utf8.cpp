/*
 * Checks the bytes of a text for well-formed UTF-8 and searches them for control characters. Only
 * isValidUtf8 decodes; the two searches compare raw bytes, do not test validity and return byte
 * offsets, not character counts.
 */
#include "Utf8.h"

#include <cstdint>

namespace fuzzsupport {

bool isValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    uint32_t point = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    }
    // C0 and C1 could lead only overlong forms of ASCII, so leaving them out here spares two-byte
    // forms the check below.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      point = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      point = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      point = lead & 0x07u;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0u) != 0x80u) return false;
      point = (point << 6) | (next & 0x3Fu);
    }
    // The lead byte alone cannot rule these out: E0 80 80 decodes to 0, ED A0 80 to the surrogate
    // D800, F4 90 80 80 to 110000.
    if ((length == 3 && point < 0x800) || (length == 4 && point < 0x10000) ||
        (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF)
      return false;
    i += length;
  }
  return true;
}

std::size_t firstC0Control(std::string_view text, std::string_view allowed) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte < 0x20 || byte == 0x7F) &&
        allowed.find(static_cast<char>(byte)) == std::string_view::npos)
      return i;
  }
  return std::string_view::npos;
}

std::size_t firstC1Control(std::string_view text) {
  // Written as i + 1 because size() - 1 would wrap around on an empty text.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    const auto next = static_cast<unsigned char>(text[i + 1]);
    if (static_cast<unsigned char>(text[i]) == 0xC2 && next >= 0x80 && next <= 0x9F) return i;
  }
  return std::string_view::npos;
}

}  // namespace fuzzsupport
