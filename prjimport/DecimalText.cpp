#include "DecimalText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>

#include "prjcommon/NumberText.h"

namespace prjimport {
namespace {

// Exact powers of ten: every one up to 1e22 is a double.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21};

// Below this, a whole number has at most 15 digits: two decimals of so few digits never
// read as the same double, so one that reads back as the value is its only shortest text.
constexpr double kFifteenDigits = 1e15;

}  // namespace

char* writeDecimalText(char* out, double value) {
  const double magnitude = std::fabs(value);
  if (magnitude == 0.0) {
    if (std::signbit(value)) *out++ = '-';
    *out++ = '0';
    return out;
  }
  // The non-finite and the exponent forms go the general way.
  if (!(magnitude >= 1e-6 && magnitude < kFifteenDigits))
    return prjcommon::writeNumberText(out, value);
  // The fewest decimal places at which the value, scaled and rounded to a whole number,
  // divides back to itself. Both the whole number and the power are exact doubles, so the
  // division rounds as reading that decimal text rounds: the text reads back as the value.
  for (int places = 0; places < static_cast<int>(std::size(kPowersOfTen)); ++places) {
    const double scaled = magnitude * kPowersOfTen[places];
    if (scaled >= kFifteenDigits) break;
    auto whole = static_cast<std::int64_t>(scaled);  // toward zero, then to the nearest
    if (scaled - static_cast<double>(whole) >= 0.5) ++whole;
    if (static_cast<double>(whole) / kPowersOfTen[places] != magnitude) continue;

    char digits[20];
    const char* end = std::to_chars(digits, digits + sizeof digits, whole).ptr;
    // At the fewest places the last digit is never 0; the scaled value is within a fraction of
    // one of its whole number, so the rounding finds it at every number of places.
    const int count = static_cast<int>(end - digits);
    if (value < 0) *out++ = '-';
    const char* digit = digits;
    if (count <= places) {
      *out++ = '0';
    } else {
      for (int i = 0; i < count - places; ++i) *out++ = *digit++;
    }
    if (places > 0) {
      *out++ = '.';
      for (int zeros = places - count; zeros > 0; --zeros) *out++ = '0';
      while (digit != end) *out++ = *digit++;
    }
    return out;
  }
  return prjcommon::writeNumberText(out, value);
}

}  // namespace prjimport
