#include "DecimalText.h"

#include <cmath>
#include <cstdint>
#include <cstring>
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

// Writes whole with a decimal point before its last places digits, and 0 before the point
// when nothing else is; returns the end. The digits are made from the last, each where it
// goes, and moved to out at once.
char* writeScaled(char* out, std::uint64_t whole, int places) {
  char text[24];  // 16 digits and the point, or a 0, the point and 21 places at most
  char* const end = text + sizeof text;
  char* at = end;
  for (int i = 0; i < places; ++i, whole /= 10) *--at = static_cast<char>('0' + whole % 10);
  if (places > 0) *--at = '.';
  do {
    *--at = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole != 0);
  const auto length = static_cast<std::size_t>(end - at);
  std::memcpy(out, at, length);
  return out + length;
}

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

    // At the fewest places the last digit is never 0; the scaled value is within a fraction of
    // one of its whole number, so the rounding finds it at every number of places.
    if (value < 0) *out++ = '-';
    return writeScaled(out, static_cast<std::uint64_t>(whole), places);
  }
  return prjcommon::writeNumberText(out, value);
}

}  // namespace prjimport
