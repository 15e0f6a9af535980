/*
 * Writes a double as the shortest text that reads back to the same value, in plain digits for zero
 * and magnitudes from 1e-6 to below 1e15.
 */
#include "hostref/NumberText.h"

#include <charconv>
#include <cmath>

namespace hostref {

std::string numberText(double value) {
  if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
  const double magnitude = std::fabs(value);
  const bool plain = magnitude == 0.0 || (magnitude >= 1e-6 && magnitude < 1e15);
  char buffer[64];
  // No precision is given, so 0.1 stays "0.1"; 1e15 becomes "1e+15".
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                 plain ? std::chars_format::fixed : std::chars_format::general)
                       .ptr;
  return std::string(buffer, end);
}

}  // namespace hostref
