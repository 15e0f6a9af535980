#include "TextCursor.h"

#include <cctype>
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

}  // namespace

char firstCharacter(const CString& string) { return string.GetString()[0]; }

void skipThrough(CString& string, char c) { string.Delete(0, string.Find(c) + 1); }

void skipThroughBracketPair(CString& string) { string.Delete(0, string.Find("]]") + 2); }

void skipIntoBracketPair(CString& string) { string.Delete(0, string.Find("]]") + 1); }

void trimSpaces(CString& string) { string.TrimLeft(" "); }

CString readKeyword(const CString& string) { return string.Left(string.Find('[')); }

CString readQuotedName(CString& string) {
  skipThrough(string, '"');
  return string.Left(string.Find('"'));
}

int scanNumber(const CString& string, double& number) {
  // "%lf" skips white space and then reads one character at a time, never past the first
  // one that cannot continue a number. Copying just that stretch, with the character that
  // ends it, gives sscanf the same characters to decide on without a pass over the whole
  // rest of the cursor.
  const char* text = string.GetString();
  while (*text != '\0' && std::isspace(static_cast<unsigned char>(*text))) ++text;
  if (*text == '\0') return EOF;
  const char* end = text;
  while (canContinueNumber(*end)) ++end;
  if (*end != '\0') ++end;
  const std::string stretch(text, end);
  return std::sscanf(stretch.c_str(), "%lf", &number);
}

void skipNestedElements(CString& string) {
  for (;;) {
    const int open = string.Find('[');
    const int close = string.Find(']');
    if (open < 0 || close < 0 || open > close) return;
    // A nested element opens first: pass it and everything nested in it.
    string.Delete(0, open + 1);
    for (int depth = 1; depth > 0;) {
      const int nextOpen = string.Find('[');
      const int nextClose = string.Find(']');
      if (nextClose < 0) return;
      if (nextOpen >= 0 && nextOpen < nextClose) {
        string.Delete(0, nextOpen + 1);
        ++depth;
      } else {
        string.Delete(0, nextClose + 1);
        --depth;
      }
    }
  }
}

}  // namespace prjcursor
