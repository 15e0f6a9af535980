#include "TextCursor.h"

#include "BracketScan.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace prjcursor {
namespace {

// Whether an ASCII character can stand inside a number as "%lf" reads it: digits, signs,
// the decimal point, exponents, hexadecimal digits and prefix, "inf", "infinity", "nan"
// and "nan(...)".
constexpr bool asciiContinuesNumber(unsigned char c) {
  if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  return c == '+' || c == '-' || c == '.' || c == '_' || c == '(' || c == ')';
}

// asciiContinuesNumber for every ASCII character, looked up in one step where a number
// ends.
struct AsciiNumberCharacters {
  bool continues[0x80] = {};
  constexpr AsciiNumberCharacters() {
    for (unsigned char c = 0; c < 0x80; ++c) continues[c] = asciiContinuesNumber(c);
  }
};
constexpr AsciiNumberCharacters kAsciiNumberCharacters;

// Characters that can stand inside a number as "%lf" reads it. ASCII is settled by the
// table; other bytes are asked of the C library, as "%lf" asks it.
inline bool canContinueNumber(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x80) return std::isalnum(byte) != 0;
  return kAsciiNumberCharacters.continues[byte];
}

// White space as "%lf" skips it before a number.
bool isSpace(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x80) return std::isspace(byte) != 0;
  return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

void skipThroughBracketPair(CString& string) { string.Delete(0, string.Find("]]") + 2); }

void skipIntoBracketPair(CString& string) { string.Delete(0, string.Find("]]") + 1); }

namespace {

// A plain decimal as most files write it, read in one pass: its end, and its digits as one
// integer with the power of ten they are scaled by, while they fit.
struct PlainDecimal {
  const char* end;            // just past the number; null when no plain decimal starts there
  uint64_t digits;            // the digits written, whole and fraction, as one integer
  int64_t significantDigits;  // how many digits were written, leading zeros not counted
  int64_t powerOfTen;         // digits times ten to this power is the number
  bool negative;              // written with a "-"
  // Whether digits holds every digit written: at most 19, which a 64-bit integer holds.
  bool digitsFit() const { return significantDigits <= 19; }
};

// Reads the plain form -?(digits[.digits] | .digits)([eE][+-]?digits)? at p, on a
// NUL-terminated text, digits possibly none after the point. Every character the form takes
// can continue a number, so the form never reaches past the stretch that "%lf" looks at.
PlainDecimal readPlainDecimal(const char* p) {
  PlainDecimal number{nullptr, 0, 0, 0, false};
  // Reads a run of digits into the integer, leading zeros of the number passed over; the
  // integer is only of use while significantDigits allows, so digits beyond that may wrap.
  const auto takeDigits = [&number](const char*& q) {
    if (number.significantDigits == 0)
      while (*q == '0') ++q;
    const char* significantStart = q;
    for (; *q >= '0' && *q <= '9'; ++q)
      number.digits = number.digits * 10 + static_cast<uint64_t>(*q - '0');
    number.significantDigits += q - significantStart;
  };
  if (*p == '-') {
    number.negative = true;
    ++p;
  }
  const char* wholeStart = p;
  takeDigits(p);
  const bool whole = p != wholeStart;
  bool fraction = false;
  if (*p == '.') {
    const char* fractionStart = ++p;
    takeDigits(p);
    fraction = p != fractionStart;
    number.powerOfTen = -static_cast<int64_t>(p - fractionStart);
  }
  if (!whole && !fraction) return number;
  if (*p == 'e' || *p == 'E') {
    ++p;
    const bool negativeExponent = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    const char* exponentStart = p;
    int64_t exponent = 0;
    // An exponent of more digits than this is far out of any double's range, and is read
    // by the C library; the count only has to stay clear of overflow.
    for (; *p >= '0' && *p <= '9'; ++p)
      if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
    if (p == exponentStart) return number;
    number.powerOfTen += negativeExponent ? -exponent : exponent;
  }
  number.end = p;
  return number;
}

// The correctly rounded value of a plain decimal when one operation on two doubles that
// hold their values exactly gives it: the digits below 2^53 and the power of ten at most
// 22 either way, so that both are exact and IEEE arithmetic rounds the one product or
// quotient correctly. False for any other number, which from_chars reads.
bool exactlyRounded(const PlainDecimal& number, double& value) {
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr uint64_t kExactBelow = uint64_t{1} << 53;
  constexpr int64_t kLargestPower = 22;
  if (!number.digitsFit() || number.digits >= kExactBelow) return false;
  // No digit but zeros: zero, whatever the power.
  const double digits = static_cast<double>(number.digits);
  if (number.digits == 0) {
    value = number.negative ? -0.0 : 0.0;
    return true;
  }
  if (number.powerOfTen > kLargestPower || number.powerOfTen < -kLargestPower) return false;
  value = number.powerOfTen >= 0 ? digits * kPowersOfTen[number.powerOfTen]
                                 : digits / kPowersOfTen[-number.powerOfTen];
  if (number.negative) value = -value;
  return true;
}

}  // namespace

ScannedNumber scanNumberText(const char* text) {
  // "%lf" skips white space and then reads one character at a time, never past the first
  // one that cannot continue a number.
  const char* start = text;
  while (*start != '\0' && isSpace(*start)) ++start;
  if (*start == '\0') return {EOF, 0.0, 0};
  // A plain decimal that no further number character follows is the whole stretch that
  // "%lf" reads, and its correctly rounded value is what "%lf" stores: found in one
  // operation when its digits and power allow, else by from_chars. A number out of range,
  // or any other form (a sign "+", hexadecimal, infinities, a number cut short or run on),
  // is left to the C library.
  if (const PlainDecimal plain = readPlainDecimal(start);
      plain.end != nullptr && !canContinueNumber(*plain.end)) {
    double value = 0.0;
    if (exactlyRounded(plain, value)) return {1, value, static_cast<int>(plain.end - text)};
    const std::from_chars_result read = std::from_chars(start, plain.end, value);
    if (read.ec == std::errc() && read.ptr == plain.end)
      return {1, value, static_cast<int>(plain.end - text)};
  }
  const char* end = start;
  while (canContinueNumber(*end)) ++end;
  // Copying just the stretch, with the character that ends it, gives sscanf the same
  // characters to decide on without a pass over the whole rest of the cursor.
  if (*end != '\0') ++end;
  const std::string stretch(start, end);
  ScannedNumber scanned{0, 0.0, 0};
  int consumed = 0;
  scanned.result = std::sscanf(stretch.c_str(), "%lf%n", &scanned.value, &consumed);
  if (scanned.result == 1) scanned.length = static_cast<int>(start - text) + consumed;
  return scanned;
}

namespace {

// Passes nested elements, as skipNestedElements does, up to the first that stops(kind,
// keyword start) asks to stop at: leaves the cursor at its keyword and returns its kind.
template <class Stops>
NestedKind passNested(CString& string, bool cursorInsideName, Stops&& stops) {
  for (;;) {
    const char* text = string.GetString();
    const int length = string.GetLength();
    const int open = firstUnquotedBracket(text, length, cursorInsideName);
    if (open == length || text[open] == ']') return NestedKind::Harmless;
    // A nested element opens first: pass it and everything nested in it, unless it is one
    // that the caller must see.
    const int start = keywordStartBefore(text, open);
    const NestedKind kind =
        nestedKindOf(std::string_view(text + start, static_cast<std::size_t>(open - start)));
    if (stops(kind)) {
      string.Delete(0, start);
      return kind;
    }
    const int close = closingBracketOf(text, length, open);
    if (close == length) return NestedKind::Harmless;
    string.Delete(0, close + 1);
    cursorInsideName = false;
  }
}

}  // namespace

void skipNestedElements(CString& string, bool cursorInsideName) {
  passNested(string, cursorInsideName, [](NestedKind) { return false; });
}

NestedKind passNestedElements(CString& string, std::string_view holder, bool cursorInsideName) {
  return passNested(string, cursorInsideName,
                    [holder](NestedKind kind) { return changesMeaning(kind, holder); });
}

}  // namespace prjcursor
