// Writing a conversion for people (a short summary) or for programs (one JSON line).
#pragma once

#include <string>

#include "Conversion.h"

namespace prjimport {

// A readable summary of one file, several lines, each ending in "\n".
std::string summaryOf(const Conversion& conversion);

// One JSON object on one line, without the line end. Names are read as Latin-1, so the
// line is valid UTF-8 whatever bytes they hold; non-finite numbers are null.
std::string jsonOf(const Conversion& conversion);

}  // namespace prjimport
