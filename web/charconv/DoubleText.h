// Doubles to and from text, shortest and exact, from snprintf and strtod: what to_chars and
// from_chars of doubles do, for a standard library that lacks them (emscripten's).
#pragma once

#include <cstddef>
#include <string_view>

namespace pagecharconv {

enum class DoubleForm {
  Shortest,  // to_chars(first, last, value): the shorter of plain and exponent form
  Fixed,     // chars_format::fixed: plain decimals
  General,   // chars_format::general: exponent form below 1e-4 and from 1e6 on
};

// Writes the shortest text of the finite value that reads back as value, as to_chars writes
// it, into [first, last); returns its end, or nullptr when it does not fit.
char* writeDouble(char* first, char* last, double value, DoubleForm form);

// Reads the longest prefix of text that is a number, as from_chars does (no leading space,
// no "+", no hexadecimal); returns its length, 0 when text does not start with one. out_of_range
// tells a number beyond a double's range.
std::size_t readDouble(std::string_view text, double& value, bool& outOfRange);

}  // namespace pagecharconv
