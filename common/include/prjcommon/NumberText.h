// Numbers as the converter's reasons and the reference host's reports write them for people.
#pragma once

#include <charconv>
#include <cmath>
#include <string>

namespace prjcommon {

// Most characters numberText writes (a sign, 17 digits, a point, an exponent, and room).
constexpr int kNumberTextMax = 32;

// Writes numberText(value) at out, which has room for kNumberTextMax characters; returns
// the end of what it wrote.
inline char* writeNumberText(char* out, double value) {
  const auto copy = [out](const char* text, int length) {
    for (int i = 0; i < length; ++i) out[i] = text[i];
    return out + length;
  };
  if (std::isnan(value)) return copy("nan", 3);
  if (std::isinf(value)) return value > 0 ? copy("inf", 3) : copy("-inf", 4);
  const double magnitude = std::fabs(value);
  const bool plain = magnitude == 0.0 || (magnitude >= 1e-6 && magnitude < 1e15);
  return std::to_chars(out, out + kNumberTextMax, value,
                       plain ? std::chars_format::fixed : std::chars_format::general)
      .ptr;
}

// The shortest text that reads back as the same double: plain decimals from 1e-6 up to
// 1e15 (where they stay short, as users write them), exponent form outside that, "inf",
// "-inf" and "nan" for the non-finite.
inline std::string numberText(double value) {
  char buffer[kNumberTextMax];
  return std::string(buffer, writeNumberText(buffer, value));
}

}  // namespace prjcommon
