// Values with a fixed meaning in the type and code fields of the host's objects.
#pragma once

#include <cstdint>

namespace TavrixCode {

// Nothing defined: the type and code fields after InitUndefined, and a lookup that found
// no catalogue system.
constexpr int32_t Undefined = -1;
// Built from a file's own numbers rather than taken whole from the catalogue: the
// coordinate-system type of a system read element by element, and the spheroid type of a
// spheroid whose axis and flattening came from the file.
constexpr int32_t Custom = 999;

}  // namespace TavrixCode
