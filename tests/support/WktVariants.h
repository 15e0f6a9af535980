// Variants of one ESRI WKT string that users meet and that must convert the same way.
#pragma once

#include <string>

namespace testsupport {

// Over several lines, CRLF line ends, each element after a comma on a new line indented
// by four spaces a level. Closing brackets stay together.
std::string prettyPrinted(const std::string& wkt);

// The PARAMETER elements in reverse order, each in the place of another.
std::string parametersReversed(const std::string& wkt);

// Every number rounded to the given count of significant digits.
std::string numbersRounded(const std::string& wkt, int significantDigits);

}  // namespace testsupport
