// Text from files and catalogues as a terminal may show it, and the UTF-8 rule that decides
// which bytes are kept: one rule for the tool's outputs and the host library's errors.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace prjcommon {

// The length of the valid UTF-8 sequence at text[at], or 0 when the byte there starts none
// (a stray continuation, an overlong form, a surrogate, a code point above U+10FFFF, a cut).
inline std::size_t utf8SequenceAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(at);
  if (first < 0x80) return 1;
  std::size_t length;
  unsigned char least = 0x80, most = 0xBF;  // the bounds of the second byte
  if (first >= 0xC2 && first <= 0xDF) {
    length = 2;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3;
    if (first == 0xE0) least = 0xA0;  // not overlong
    if (first == 0xED) most = 0x9F;   // not a surrogate
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4;
    if (first == 0xF0) least = 0x90;  // not overlong
    if (first == 0xF4) most = 0x8F;   // not above U+10FFFF
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < least || byte(at + 1) > most) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
  return length;
}

// text as a terminal may show it: UTF-8 kept, but control characters written as "\n", "\t",
// "\r", "\x1b" (C1 controls as "\u009b") and each byte outside valid UTF-8 as "\xe9".
inline std::string shownText(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  const auto escape = [&](const char* prefix, unsigned char value) {
    out += prefix;
    out += kHex[value >> 4];
    out += kHex[value & 0xF];
  };
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const std::size_t length = utf8SequenceAt(text, at);
    if (byte == '\n') {
      out += "\\n";
    } else if (byte == '\t') {
      out += "\\t";
    } else if (byte == '\r') {
      out += "\\r";
    } else if (length == 0 || byte < 0x20 || byte == 0x7F) {
      // A byte of no UTF-8 sequence, or another control.
      escape("\\x", byte);
    } else if (byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
      // A C1 control (U+0080 to U+009F), which some terminals obey as they obey ESC.
      escape("\\u00", static_cast<unsigned char>(text[at + 1]));
    } else {
      out.append(text, at, length);
    }
    at += length == 0 ? 1 : length;
  }
  return out;
}

}  // namespace prjcommon
