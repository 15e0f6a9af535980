// The catalogue systems that match an object: the one rule the lookups and the
// identification share.
#pragma once

#include <cstdint>
#include <vector>

#include "host/CatalogueRecords.h"
#include "host/GeoCoorSys.h"
#include "host/PrjCoorSys.h"
#include "hostref/Agreement.h"

namespace hostref {

// The geographic systems the object matches, the one a lookup gives first: a system the
// converter loaded whole, alone; else every system on one of datumsOf whose prime meridian
// and angular unit agree with the object's, the preferred first (see preferredGeographic),
// then the others in catalogue order. Records in the catalogue's table, never an alias. The
// answer stays valid until the thread's next call; asked again for the same object, the
// lookup is not made again.
const std::vector<const tagGeoCoorSysTable*>& geographicMatches(const GeoCoorSys& geoCoorSys);

// Every projected record and further definition that the objects match (see the
// projectedMatches below), in the order of projectedCandidates: empty when the geographic
// part matches nothing. Valid, and remembered, as geographicMatches.
const std::vector<const tagPrjCoorSysTable*>& projectedMatches(const PrjCoorSys& prjCoorSys,
                                                               const GeoCoorSys& geoCoorSys);

// The projected records and further definitions of this projection type on the geographic
// systems, each of their definition classes once, in the order of the systems.
std::vector<const std::vector<tagPrjCoorSysTable>*> projectedCandidates(
    const std::vector<const tagGeoCoorSysTable*>& geographic, int32_t projectionType);

// A projected record (or further definition) of type, a candidate of the object's
// geographic part, matches the object: the object's projection type, a linear unit that
// agrees and every value agreeing as agreement (type's) compares them.
bool projectedMatches(const tagPrjCoorSysTable& system, const tagPrjTypeTable& type,
                      const TypeAgreement& agreement, const PrjCoorSys& prjCoorSys);

}  // namespace hostref
