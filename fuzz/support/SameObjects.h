// Whether two readings left the host's objects the same.
#pragma once

#include "host/GeoCoorSys.h"
#include "host/PrjCoorSys.h"

namespace fuzzsupport {

// Every value the host's objects hold, equal (a NaN equal to a NaN).
bool sameObjects(const GeoCoorSys& a, const GeoCoorSys& b);
bool sameObjects(const PrjCoorSys& a, const PrjCoorSys& b);

}  // namespace fuzzsupport
