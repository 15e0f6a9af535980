// Numbers as the converter's reasons and the reference host's reports write them for people.
#pragma once

#include <charconv>
#include <cmath>
#include <string>

namespace prjcommon {

// The shortest text that reads back as the same double: plain decimals from 1e-6 up to
// 1e15 (where they stay short, as users write them), exponent form outside that, "inf",
// "-inf" and "nan" for the non-finite.
inline std::string numberText(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  const double magnitude = std::fabs(value);
  const bool plain = magnitude == 0.0 || (magnitude >= 1e-6 && magnitude < 1e15);
  char buffer[64];
  auto* const end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                  plain ? std::chars_format::fixed : std::chars_format::general)
                        .ptr;
  return std::string(buffer, end);
}

}  // namespace prjcommon
