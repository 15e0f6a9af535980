// Which of several catalogue systems of equal definition a lookup gives, and the datum a
// geographic object is on.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/CatalogueRecords.h"
#include "host/GeoCoorSys.h"

namespace hostref {

// The catalogue datum of the object: the one a converter loaded, else the one whose name
// or alias reads as the object's datum name (see plainName) and whose spheroid agrees with
// the object's; -1 when there is none.
int32_t datumOf(const GeoCoorSys& geoCoorSys);

// Of the geographic records at these positions (of equal definition, in catalogue order),
// the one a lookup gives: the one whose name or an alias reads as fileName, then a live
// system before a deprecated one, then EPSG's before ESRI's, then the first.
std::size_t preferredGeographic(const std::vector<std::size_t>& positions,
                                std::string_view fileName);

// The same for projected records and definitions, at these positions of systems.
std::size_t preferredProjected(const std::vector<tagPrjCoorSysTable>& systems,
                               const std::vector<std::size_t>& positions,
                               std::string_view fileName);

}  // namespace hostref
