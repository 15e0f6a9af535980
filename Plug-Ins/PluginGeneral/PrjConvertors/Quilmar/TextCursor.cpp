#include "TextCursor.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

namespace prjcursor {
namespace {

// Characters that can stand inside a number as "%lf" reads it: digits, signs, the decimal
// point, exponents, hexadecimal digits and prefix, "inf", "infinity", "nan" and "nan(...)".
bool canContinueNumber(char c) {
  // strchr finds the terminating NUL too, so the end of the text must be ruled out first.
  return c != '\0' &&
         (std::isalnum(static_cast<unsigned char>(c)) || std::strchr("+-._()", c) != nullptr);
}

// Index of the first "[" or "]" that no quoted name holds, or length when there is none.
// insideName: the text starts inside a name, before its closing quote.
int firstUnquotedBracket(const char* text, int length, bool insideName) {
  bool quoted = insideName;
  for (int i = 0; i < length; ++i) {
    if (text[i] == '"') {
      quoted = !quoted;
    } else if (!quoted && (text[i] == '[' || text[i] == ']')) {
      return i;
    }
  }
  return length;
}

// Index of the "]" that closes the element opening at open, brackets in quoted names
// ignored; length when it never closes.
int closingBracketOf(const char* text, int length, int open) {
  bool quoted = false;
  int depth = 0;
  for (int i = open; i < length; ++i) {
    if (text[i] == '"') {
      quoted = !quoted;
    } else if (!quoted && text[i] == '[') {
      ++depth;
    } else if (!quoted && text[i] == ']' && --depth == 0) {
      return i;
    }
  }
  return length;
}

}  // namespace

char firstCharacter(const CString& string) { return string.GetString()[0]; }

void skipThrough(CString& string, char c) { string.Delete(0, string.Find(c) + 1); }

void skipThroughBracketPair(CString& string) { string.Delete(0, string.Find("]]") + 2); }

void skipIntoBracketPair(CString& string) { string.Delete(0, string.Find("]]") + 1); }

void trimSpaces(CString& string) { string.TrimLeft(" "); }

namespace {

// The first count characters of the cursor (none for a negative count), as a view.
std::string_view front(const CString& string, int count) {
  return string.View().substr(0, count < 0 ? 0 : static_cast<std::size_t>(count));
}

}  // namespace

std::string_view readKeyword(const CString& string) { return front(string, string.Find('[')); }

std::string_view readQuotedName(CString& string) {
  skipThrough(string, '"');
  return front(string, string.Find('"'));
}

namespace {

// The end of the decimal number in the plain form most files write that starts at p, on a
// NUL-terminated text: -?(digits[.digits] | .digits)([eE][+-]?digits)?, digits possibly none
// after the point. Null when no such number starts there. Every character the form takes
// can continue a number, so the form never reaches past the stretch that "%lf" looks at.
const char* plainDecimalEnd(const char* p) {
  const auto digits = [](const char*& q) {
    const char* start = q;
    while (*q >= '0' && *q <= '9') ++q;
    return q != start;
  };
  if (*p == '-') ++p;
  const bool whole = digits(p);
  bool fraction = false;
  if (*p == '.') {
    ++p;
    fraction = digits(p);
  }
  if (!whole && !fraction) return nullptr;
  if (*p == 'e' || *p == 'E') {
    ++p;
    if (*p == '+' || *p == '-') ++p;
    if (!digits(p)) return nullptr;
  }
  return p;
}

}  // namespace

ScannedNumber scanNumberText(const char* text) {
  // "%lf" skips white space and then reads one character at a time, never past the first
  // one that cannot continue a number.
  const char* start = text;
  while (*start != '\0' && std::isspace(static_cast<unsigned char>(*start))) ++start;
  if (*start == '\0') return {EOF, 0.0, 0};
  // A plain decimal that no further number character follows is the whole stretch that
  // "%lf" reads, and from_chars gives the same correctly rounded value; a number out of
  // range, or any other form (a sign "+", hexadecimal, infinities, a number cut short or
  // run on), is left to the C library.
  if (const char* plainEnd = plainDecimalEnd(start);
      plainEnd != nullptr && !canContinueNumber(*plainEnd)) {
    double value = 0.0;
    const std::from_chars_result read = std::from_chars(start, plainEnd, value);
    if (read.ec == std::errc() && read.ptr == plainEnd)
      return {1, value, static_cast<int>(plainEnd - text)};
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

int scanNumber(const CString& string, double& number) {
  const ScannedNumber scanned = scanNumberText(string.GetString());
  if (scanned.result == 1) number = scanned.value;
  return scanned.result;
}

void skipNestedElements(CString& string, bool cursorInsideName) {
  for (;;) {
    const char* text = string.GetString();
    const int length = string.GetLength();
    const int open = firstUnquotedBracket(text, length, cursorInsideName);
    if (open == length || text[open] == ']') return;
    // A nested element opens first: pass it and everything nested in it.
    const int close = closingBracketOf(text, length, open);
    if (close == length) return;
    string.Delete(0, close + 1);
    cursorInsideName = false;
  }
}

}  // namespace prjcursor
