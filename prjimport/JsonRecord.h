// One JSON object a file, for programs.
#pragma once

#include <string>

#include "Conversion.h"

namespace prjimport {

// One JSON object on one line, without the line end. Names are read as Latin-1, so the
// line is valid UTF-8 whatever bytes they hold; a path that is not UTF-8 has U+FFFD for each
// stray byte in "file" and all its bytes in "file_hex"; non-finite numbers are null.
std::string jsonOf(const Conversion& conversion);
// The same object written after what out holds already.
void appendJson(std::string& out, const Conversion& conversion);

}  // namespace prjimport
