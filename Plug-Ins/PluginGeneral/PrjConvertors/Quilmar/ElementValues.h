// Reading the values of the simple elements: a name, then a number after the next comma.
#pragma once

#include <cmath>
#include <string>

#include "FailureLog.h"
#include "NestedElements.h"
#include "ReaderCall.h"
#include "TextCursor.h"
#include "prjcommon/NumberText.h"

namespace prjcursor {

// Skips through the next ","; trims; scans a number into the call's number. Fails when no
// number can follow (only white space is left) or when the number is not finite; text that
// is no number leaves the number as it was. what names the value in a reason ("the
// angular unit"), followed by the quoted text of named when there is one.
inline bool readValue(ReaderCall& call, const char* what, const CString* named = nullptr) {
  skipThrough(call.string, ',');
  trimSpaces(call.string);
  const int scanned = scanNumber(call.string, call.number);
  if (scanned >= 0 && std::isfinite(call.number)) return true;
  std::string value = what;
  if (named != nullptr) value += " " + quotedForReason(*named);
  if (scanned < 0) return fail(call.string, "the text ends where " + value + " should stand");
  return fail(call.string, PrjReadFailure::Kind::Value,
              value + " is " + prjcommon::numberText(call.number) + ", not a finite number");
}

// Reads the element's quoted name into name, then its value as readValue does.
inline bool readNamedValue(ReaderCall& call, CString& name, const char* what) {
  name = CString(readQuotedName(call.string));
  return readValue(call, what);
}

// Passes the elements nested in the element of keyword holder (as "PRIMEM") that the cursor
// stands in, of the name given (none when empty); fails at the keyword of one that changes
// what the element means (an AXIS, or a UNIT of its value), naming both.
inline bool passNestedIn(ReaderCall& call, std::string_view holder, std::string_view name,
                         bool cursorInsideName = false) {
  const NestedKind kind = passNestedElements(call.string, holder, cursorInsideName);
  if (kind == NestedKind::Harmless) return true;
  if (!reporting()) return false;
  return fail(call.string, PrjReadFailure::Kind::Value,
              nestedElementReason(kind, readKeyword(call.string), holder, name));
}

}  // namespace prjcursor
