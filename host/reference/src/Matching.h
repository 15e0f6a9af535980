// The catalogue systems that match an object: the one rule the lookups and the
// identification share.
#pragma once

#include <cstdint>
#include <vector>

#include "host/CatalogueRecords.h"
#include "host/GeoCoorSys.h"
#include "host/PrjCoorSys.h"
#include "hostref/Agreement.h"
#include "hostref/CatalogueImage.h"

namespace hostref {

// The geographic systems the object matches, the one a lookup gives first: a system the
// converter loaded whole, alone; else every system on one of datumsOf whose prime meridian
// and angular unit agree with the object's, the preferred first (see preferredGeographic),
// then the others in catalogue order. Records in the catalogue's table, never an alias. The
// answer stays valid until the thread's next call; asked again for the same object, the
// lookup is not made again.
const std::vector<const tagGeoCoorSysTable*>& geographicMatches(const GeoCoorSys& geoCoorSys);

// Every projected record and further definition that the objects match (see the
// projectedMatches below): of the object's projection type, on each definition class of
// the geographic matches once, in the order of the matches, then in catalogue order; rows
// of the catalogue's image. Empty when the geographic part matches nothing. Valid, and
// remembered, as geographicMatches.
const std::vector<const image::Projected*>& projectedMatches(const PrjCoorSys& prjCoorSys,
                                                             const GeoCoorSys& geoCoorSys);

// A projected record (or further definition) of type, a candidate of the object's
// geographic part, matches the object: the object's projection type, a linear unit that
// agrees and every value agreeing as agreement (type's) compares them.
bool projectedMatches(const image::Projected& system, const tagPrjTypeTable& type,
                      const TypeAgreement& agreement, const PrjCoorSys& prjCoorSys);

}  // namespace hostref
