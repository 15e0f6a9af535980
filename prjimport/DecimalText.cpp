#include "DecimalText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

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

// The digits of every number below 100, two by two.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes ".0" at out; returns the end.
char* writePointZero(char* out) {
  *out++ = '.';
  *out++ = '0';
  return out;
}

// The longest text writeScaled makes: 15 digits and the point, or a 0, the point and 21
// places.
constexpr std::size_t kScaledMax = 23;
static_assert(kScaledMax <= prjcommon::kNumberTextMax, "out has room for every scaled text");

// Writes whole with a decimal point before its last places digits, and 0 before the point
// when nothing else is, and ".0" after a whole number when asDouble; returns the end. The digits
// are made from the last, two at a time, each where it goes, and moved to out at once: always
// kScaledMax bytes, as a copy of a known size is a few moves, and out has that room; what lies
// beyond the end is written over by what follows.
char* writeScaled(char* out, std::uint64_t whole, int places, bool asDouble) {
  char text[2 * kScaledMax] = {};
  char* const end = text + kScaledMax;
  char* at = end;
  const auto pair = [&at, &whole] {
    const std::uint64_t rest = whole / 100;
    const char* digits = kDigitPairs + 2 * (whole - rest * 100);
    *--at = digits[1];
    *--at = digits[0];
    whole = rest;
  };
  int left = places;
  for (; left >= 2; left -= 2) pair();
  if (left == 1) {
    *--at = static_cast<char>('0' + whole % 10);
    whole /= 10;
  }
  if (places > 0) *--at = '.';
  while (whole >= 10) pair();
  if (whole != 0 || at == end || *at == '.') *--at = static_cast<char>('0' + whole);
  std::memcpy(out, at, kScaledMax);
  out += end - at;
  return asDouble && places == 0 ? writePointZero(out) : out;
}

// Drops count zeros from the end of whole when it has them and at least count places are
// left: the same decimal with fewer places.
inline void dropZeros(std::uint64_t& whole, int& places, int count, std::uint64_t power) {
  if (places >= count && whole % power == 0) {
    whole /= power;
    places -= count;
  }
}

// The whole number nearest to scaled, which is at least 0 and below 2^63.
inline std::uint64_t nearestWhole(double scaled) {
  auto whole = static_cast<std::uint64_t>(scaled);  // toward zero, then to the nearest
  if (scaled - static_cast<double>(whole) >= 0.5) ++whole;
  return whole;
}

// Numbers of so few places are the most common; they are tried one place at a time, before
// the places are found from the value's exponent.
constexpr int kPlacesTriedFirst = 3;

// The floor of e log10(2), for e from -1074 to 1023: 78913 / 2^18 is log10(2) to within
// 2e-7, too little to cross a whole number over that range.
constexpr int floorLog10OfPowerOfTwo(int e) { return (e * 78913) >> 18; }

// Writes what prjcommon::writeNumberText writes, and ".0" after it when asDouble and the
// text has neither point nor exponent.
char* writeGeneral(char* out, double value, bool asDouble) {
  char* const end = prjcommon::writeNumberText(out, value);
  if (asDouble && std::find_if(out, end, [](char c) { return c == '.' || c == 'e'; }) == end)
    return writePointZero(end);
  return end;
}

// Writes what writeDecimalText writes, and ".0" after it when asDouble and the text has
// neither point nor exponent.
char* writeNumber(char* out, double value, bool asDouble) {
  const double magnitude = std::fabs(value);
  if (magnitude == 0.0) {
    if (std::signbit(value)) *out++ = '-';
    *out++ = '0';
    return asDouble ? writePointZero(out) : out;
  }
  // The non-finite and the exponent forms go the general way.
  if (!(magnitude >= 1e-6 && magnitude < kFifteenDigits)) return writeGeneral(out, value, asDouble);
  // The fewest decimal places at which the value, scaled and rounded to a whole number,
  // divides back to itself. Both the whole number and the power are exact doubles, so the
  // division rounds as reading that decimal text rounds: the test is whether the text reads
  // back as the value. At the fewest places the last digit is never 0.
  for (int places = 0; places < kPlacesTriedFirst; ++places) {
    const double scaled = magnitude * kPowersOfTen[places];
    if (scaled >= kFifteenDigits) break;
    const std::uint64_t whole = nearestWhole(scaled);
    if (static_cast<double>(whole) / kPowersOfTen[places] != magnitude) continue;
    if (value < 0) *out++ = '-';
    return writeScaled(out, whole, places, asDouble);
  }
  // Otherwise at the most places at which the value, scaled, stays below fifteen digits. The
  // binary exponent e gives the decimal one to within one: with k the floor of e log10(2),
  // 10^k <= 2^e <= magnitude < 2^(e+1) < 10^(k+2), so at most 14 - k places (at most 21, as
  // e >= -20 here) and, as the scaling rounds, seldom fewer than 13 - k.
  std::uint64_t bits;
  std::memcpy(&bits, &magnitude, sizeof bits);
  const int binaryExponent = static_cast<int>(bits >> 52) - 1023;  // normal from 1e-6 up
  int places = 14 - floorLog10OfPowerOfTwo(binaryExponent);
  double scaled = magnitude * kPowersOfTen[places];
  while (scaled >= kFifteenDigits) scaled = magnitude * kPowersOfTen[--places];
  std::uint64_t whole = nearestWhole(scaled);
  // A decimal of at most fifteen significant digits that reads as the value is the only one,
  // so when this one does not, none with fewer places does either; when it does, its
  // trailing zeros are the places it does without. The scaled value lies within a fraction
  // of one of that decimal scaled, so the rounding finds it.
  if (static_cast<double>(whole) / kPowersOfTen[places] != magnitude)
    return writeGeneral(out, value, asDouble);
  // A whole number of at most 15 digits has at most 14 zeros at its end: dropping eight, four,
  // two and one where they are there drops every one the places allow.
  dropZeros(whole, places, 8, 100000000);
  dropZeros(whole, places, 4, 10000);
  dropZeros(whole, places, 2, 100);
  dropZeros(whole, places, 1, 10);
  if (value < 0) *out++ = '-';
  return writeScaled(out, whole, places, asDouble);
}

}  // namespace

char* writeDecimalText(char* out, double value) { return writeNumber(out, value, false); }

char* writeRecordNumber(char* out, double value) { return writeNumber(out, value, true); }

}  // namespace prjimport
