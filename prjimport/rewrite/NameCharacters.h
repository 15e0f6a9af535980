// How ESRI's form writes the characters of a quoted name: a comma, a bracket or a quote would
// end the name's element or the name itself early in the converter's reading.
#pragma once

#include <string>
#include <string_view>

namespace prjimport {

// The character c of a quoted name is written as, or '\0' when it is left out (a line break).
constexpr char writtenNameCharacter(char c) {
  switch (c) {
    case ',':
      return ' ';
    case '[':
      return '(';
    case ']':
      return ')';
    case '"':
      return '\'';
    case '\r':
    case '\n':
      return '\0';
    default:
      return c;
  }
}

// For a change's text: how c is written ("a comma as a space"); empty for a character
// written as it is or left out.
constexpr std::string_view nameCharacterChange(char c) {
  switch (c) {
    case ',':
      return "a comma as a space";
    case '[':
      return "[ as (";
    case ']':
      return "] as )";
    case '"':
      return "a quote as '";
    default:
      return {};
  }
}

// The whole name as ESRI's form writes it.
inline std::string writtenName(std::string_view name) {
  std::string written;
  written.reserve(name.size());
  for (const char c : name)
    if (const char w = writtenNameCharacter(c); w != '\0') written += w;
  return written;
}

}  // namespace prjimport
