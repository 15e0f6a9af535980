// The cursor steps in which the readers consume a projection file's text from its front.
//
// The cursor is a text holding the unread rest of the file; every step deletes a prefix of
// it or looks at its front, nothing else. The readers are written only in these steps.
// A text a step returns is a view of the cursor, valid until the cursor next changes: a
// reader that keeps a name past a later step copies it.
#pragma once

#include <cstddef>
#include <string_view>

#include "FailureLog.h"
#include "NestedElements.h"
#include "appframework/AppFramework.h"

namespace prjcursor {

// The character in front of the cursor, NUL when it is empty.
inline char firstCharacter(const CString& string);

// Removes everything up to and including the first c; nothing when c does not occur.
inline void skipThrough(CString& string, char c);

// Removes everything up to and including the first "]]"; exactly one character when
// there is none.
void skipThroughBracketPair(CString& string);

// Removes everything up to and including the first bracket of the first "]]", leaving
// the second in front; nothing when there is none.
void skipIntoBracketPair(CString& string);

// Removes leading spaces (spaces only: tabs and line ends stay).
inline void trimSpaces(CString& string);

// The text before the first "[" (empty when there is none), as a view of the cursor;
// consumes nothing.
inline std::string_view readKeyword(const CString& string);

// Skips through the opening quote and returns the text up to the closing quote, as a view
// of the cursor; the closing quote stays in front with the name itself. Empty without a
// closing quote.
inline std::string_view readQuotedName(CString& string);

// What scanning a number as sscanf's "%lf%n" gives: its result (-1 when only white space
// is left before any NUL, 0 when the text does not start with a number, 1 when it stores
// one), the number when it stores one, and how many characters it consumed then, white
// space before the number included.
struct ScannedNumber {
  int result;
  double value;
  int length;
};

// Scans a number from the front of text (NUL-terminated) exactly as "%lf%n" does, reading
// the common decimal forms without the C library's scanner.
ScannedNumber scanNumberText(const char* text);

// Scans a number as "%lf" would from the front, consuming nothing: -1 when only white
// space is left (before any NUL), 0 when the text does not start with a number (number
// keeps its value), 1 when it stores the number. Costs time in proportion to the number's
// own text, never to the rest of the cursor.
inline int scanNumber(const CString& string, double& number);

// Passes over elements that open before the current element's closing bracket, so that
// the next "]" is that element's own again. Brackets inside quoted names open and close
// nothing; cursorInsideName says that the cursor stands inside a name, before its closing
// quote. Does nothing when no "[" comes first, or when the nested element never closes.
void skipNestedElements(CString& string, bool cursorInsideName = false);

// Passes over nested elements as skipNestedElements does, up to the first that changes what
// the element it stands in, of keyword holder, means (an AXIS, or a UNIT of a value: see
// changesMeaning). That element is not passed: the cursor is left at its keyword, and its
// kind returned. Harmless when every nested element was passed.
NestedKind passNestedElements(CString& string, std::string_view holder,
                              bool cursorInsideName = false);

// Walks a list of sibling elements. Each step: atStepStart(); skip through ","; trim; read
// the keyword and hand it to handleElement, which consumes what it reads of the element
// and returns false to fail the list; skip through "]"; trim. The list ends with true when
// a "]" is in front, which is left there for the caller. A step that removed nothing
// would repeat forever, so it ends the list with false.
template <class StepStart, class ElementHandler>
bool readElementList(CString& string, StepStart&& atStepStart, ElementHandler&& handleElement) {
  for (;;) {
    const int lengthBeforeStep = string.GetLength();
    atStepStart();
    skipThrough(string, ',');
    trimSpaces(string);
    const std::string_view keyword = readKeyword(string);
    if (!handleElement(keyword)) return false;
    skipThrough(string, ']');
    trimSpaces(string);
    if (firstCharacter(string) == ']') return true;
    // Nothing was removed since the keyword was read, so it is read again where it stands.
    if (string.GetLength() == lengthBeforeStep)
      return fail(string,
                  "the text ends inside the element " + quotedForReason(readKeyword(string)));
  }
}

// The steps every element takes, several times over, are defined here so that they cost no
// call.

inline char firstCharacter(const CString& string) { return string.GetString()[0]; }

inline void skipThrough(CString& string, char c) { string.Delete(0, string.Find(c) + 1); }

inline void trimSpaces(CString& string) { string.TrimLeft(" "); }

inline std::string_view readKeyword(const CString& string) {
  const int bracket = string.Find('[');
  return string.View().substr(0, bracket < 0 ? 0 : static_cast<std::size_t>(bracket));
}

inline int scanNumber(const CString& string, double& number) {
  const ScannedNumber scanned = scanNumberText(string.GetString());
  if (scanned.result == 1) number = scanned.value;
  return scanned.result;
}

inline std::string_view readQuotedName(CString& string) {
  skipThrough(string, '"');
  const int quote = string.Find('"');
  return string.View().substr(0, quote < 0 ? 0 : static_cast<std::size_t>(quote));
}

template <class ElementHandler>
bool readElementList(CString& string, ElementHandler&& handleElement) {
  return readElementList(
      string, [] {}, handleElement);
}

}  // namespace prjcursor
