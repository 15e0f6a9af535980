// Reading the values of the simple elements: a name, then a number after the next comma.
#pragma once

#include "ReaderCall.h"
#include "TextCursor.h"

namespace prjcursor {

// Skips through the next ","; trims; scans a number into the call's number. False when no
// number can follow (only white space is left); text that is no number leaves the number
// as it was.
inline bool readNextNumber(ReaderCall& call) {
  skipThrough(call.string, ',');
  trimSpaces(call.string);
  return scanNumber(call.string, call.number) >= 0;
}

// Reads the element's quoted name into name, then its number as readNextNumber does.
inline bool readNamedValue(ReaderCall& call, CString& name) {
  name = readQuotedName(call.string);
  return readNextNumber(call);
}

}  // namespace prjcursor
