// Numbers of a record written as prjcommon::writeNumberText writes them, quickly for those
// that files hold: short plain decimals.
#pragma once

namespace prjimport {

// Writes at out, which has room for prjcommon::kNumberTextMax characters, exactly what
// prjcommon::writeNumberText writes for value; returns the end of what it wrote. Zero is
// written as it is and a plain decimal of at most 15 significant digits is found by scaling;
// every other value is left to writeNumberText.
char* writeDecimalText(char* out, double value);

// Writes at out, which has room for prjcommon::kNumberTextMax + 2 characters, what
// writeDecimalText writes for a finite value and ".0" after a text with neither point nor
// exponent, so that a whole number still reads as a double; returns the end.
char* writeRecordNumber(char* out, double value);

}  // namespace prjimport
