// Whether two catalogue systems have the same definition, as identification compares them.
#pragma once

#include <cstdint>

namespace prjimport {

// Two geographic (projected false) or projected systems of the installed catalogue have the
// same definition: the same datum, prime meridian and angular unit, and for projected
// systems the same projection type, a linear unit and parameters that agree within the
// identification's bounds, for any definition of either. False when either is missing.
bool sameDefinition(int32_t a, int32_t b, bool projected);

}  // namespace prjimport
