/*
 * Converts doubles to and from text with snprintf and strtod. Writing first finds the shortest
 * digits and their exponent, lays them out in the form asked for, and copies the result only if
 * all of it fits. Reading narrows strtod to what from_chars accepts. Both expect a numeric locale
 * whose decimal point is '.'.
 */
#include "DoubleText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace pagecharconv {
namespace {

struct Digits {
  bool negative = false;
  std::string digits;  // significant digits, no leading or trailing zero ("0" for zero)
  int exponent = 0;    // of the first digit
};

Digits shortestDigits(double value) {
  Digits d;
  d.negative = std::signbit(value);
  if (value == 0.0) {
    d.digits = "0";
    return d;
  }
  char text[40];
  // Tries ever more digits until the text reads back as value; 17 are enough for any double, while
  // 0.1 stops at one.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*e", precision - 1, value);
    if (std::strtod(text, nullptr) == value) break;
  }
  const char* at = text + (d.negative ? 1 : 0);
  const char* e = std::strchr(at, 'e');
  for (const char* c = at; c < e; ++c)
    if (*c != '.') d.digits += *c;
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  d.exponent = std::atoi(e + 1);
  return d;
}

// value in plain decimals of its shortest digits; a whole number is written with all its
// digits, exact, as to_chars writes it (beyond 2^53 they differ from the shortest padded).
std::string fixedText(const Digits& d, double value) {
  std::string out = d.negative ? "-" : "";
  if (d.exponent < 0) {
    // Exponent -2 puts one zero after the point, as in 0.0174532925199433.
    out += "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    return out;
  }
  const std::size_t whole = static_cast<std::size_t>(d.exponent) + 1;
  if (d.digits.size() <= whole) {
    // The double nearest 1e23 has the single shortest digit 1 but is written
    // 99999999999999991611392. The extra room covers the NUL, which the resize then drops.
    std::string exact(static_cast<std::size_t>(d.exponent) + 8, '\0');
    exact.resize(static_cast<std::size_t>(
        std::snprintf(exact.data(), exact.size(), "%.0f", std::fabs(value))));
    return out + exact;
  }
  return out + d.digits.substr(0, whole) + "." + d.digits.substr(whole);
}

std::string exponentText(const Digits& d) {
  std::string out = d.negative ? "-" : "";
  out += d.digits.substr(0, 1);
  if (d.digits.size() > 1) out += "." + d.digits.substr(1);
  const int magnitude = d.exponent < 0 ? -d.exponent : d.exponent;
  out += d.exponent < 0 ? "e-" : "e+";
  // The exponent has at least two digits: 1e-07.
  if (magnitude < 10) out += '0';
  return out + std::to_string(magnitude);
}

}  // namespace

char* writeDouble(char* first, char* last, double value, DoubleForm form) {
  const Digits d = shortestDigits(value);
  std::string text;
  switch (form) {
    case DoubleForm::Fixed:
      text = fixedText(d, value);
      break;
    case DoubleForm::General:
      // 999999 and 0.0001 stay plain; 1000000 becomes 1e+06.
      text = (d.exponent < -4 || d.exponent >= 6) ? exponentText(d) : fixedText(d, value);
      break;
    case DoubleForm::Shortest: {
      std::string plain = fixedText(d, value);
      std::string exponent = exponentText(d);
      // A tie goes to the plain form: 1200000 and 1.2e+06 both take 7 characters.
      text = exponent.size() < plain.size() ? exponent : plain;
      break;
    }
  }
  if (text.size() > static_cast<std::size_t>(last - first)) return nullptr;
  std::memcpy(first, text.data(), text.size());
  return first + text.size();
}

std::size_t readDouble(std::string_view text, double& value, bool& outOfRange) {
  outOfRange = false;
  // strtod would skip the space and take the plus sign.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+') return 0;
  // strtod would read hexadecimal after "0x"; from_chars reads the "0" alone.
  std::string copy(text);
  for (std::size_t i = 0; i + 1 < copy.size(); ++i) {
    // The digit test spares 10x5, whose 0 belongs to the 10, so that it reads as 10.
    if (copy[i] == '0' && (copy[i + 1] == 'x' || copy[i + 1] == 'X') &&
        (i == 0 || !std::isdigit(static_cast<unsigned char>(copy[i - 1])))) {
      copy.resize(i + 1);
      break;
    }
  }
  char* end = nullptr;
  // strtod sets errno on an error but does not clear it.
  errno = 0;
  const double read = std::strtod(copy.c_str(), &end);
  const std::size_t length = static_cast<std::size_t>(end - copy.c_str());
  if (length == 0) return 0;
  // strtod says ERANGE of a subnormal result too, which from_chars reads.
  if (errno == ERANGE && (read == 0.0 || std::isinf(read))) {
    outOfRange = true;
    return length;
  }
  // Reached only on success, so a failed read leaves the caller's value alone.
  value = read;
  return length;
}

}  // namespace pagecharconv
