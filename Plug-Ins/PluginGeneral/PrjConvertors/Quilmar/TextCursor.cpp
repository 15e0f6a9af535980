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
