// Reading the values of the simple elements: a name, then a number after the next comma.
#pragma once

#include "TextCursor.h"

namespace prjcursor {

// Skips through the next ","; trims; scans a number into number. False when no number can
// follow (only white space is left); text that is no number leaves number as it was.
inline bool readNextNumber(CString& string, double& number) {
  skipThrough(string, ',');
  trimSpaces(string);
  return scanNumber(string, number) >= 0;
}

// Reads the element's quoted name into name, then its number as readNextNumber does.
inline bool readNamedValue(CString& string, CString& name, double& number) {
  name = readQuotedName(string);
  return readNextNumber(string, number);
}

}  // namespace prjcursor
