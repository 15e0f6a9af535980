// The catalogue datums an object's geographic part may be on.
#pragma once

#include <cstdint>
#include <vector>

#include "host/CatalogueRecords.h"
#include "host/GeoCoorSys.h"

namespace hostref {

// The catalogue datums the object may be on, in catalogue order: the one a converter
// loaded, and every datum whose name or an alias reads as the object's datum name (see
// plainName) and whose spheroid agrees with the object's axis and flattening; only the
// loaded one when the converter loaded the system whole. Empty when there is none.
std::vector<int32_t> datumsOf(const GeoCoorSys& geoCoorSys);

// The system the converter loaded whole, which carries its catalogue code as its type; null
// when it loaded none.
const tagGeoCoorSysTable* systemLoadedWhole(const GeoCoorSys& geoCoorSys);

}  // namespace hostref
