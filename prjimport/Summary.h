// A readable summary of a file, for people.
#pragma once

#include <string>

#include "Conversion.h"

namespace prjimport {

// A readable summary of one file, several lines, each ending in "\n".
std::string summaryOf(const Conversion& conversion);

}  // namespace prjimport
