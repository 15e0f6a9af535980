// The catalogue systems a lookup considers for an object, and which of several matching
// ones it gives.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/CatalogueRecords.h"
#include "host/GeoCoorSys.h"

namespace hostref {

// The catalogue datums the object may be on, in catalogue order: the one a converter
// loaded, and every datum whose name or an alias reads as the object's datum name (see
// plainName) and whose spheroid agrees with the object's axis and flattening; only the
// loaded one when the converter loaded the system whole. Empty when there is none.
std::vector<int32_t> datumsOf(const GeoCoorSys& geoCoorSys);

// The geographic systems the object matches, the one a lookup gives first: a system the
// converter loaded whole, alone; else every system on one of datumsOf whose prime meridian
// and angular unit agree with the object's, the preferred first (see preferredGeographic),
// then the others in catalogue order. Records in the catalogue's table, never an alias.
std::vector<const tagGeoCoorSysTable*> geographicMatches(const GeoCoorSys& geoCoorSys);

// The projected records and further definitions of this projection type on the geographic
// systems, each of their definition classes once, in the order of the systems.
std::vector<const std::vector<tagPrjCoorSysTable>*> projectedCandidates(
    const std::vector<const tagGeoCoorSysTable*>& geographic, int32_t projectionType);

// Of several geographic records that match one object (in catalogue order), the one a
// lookup gives: the one whose name, an alias or its authority's name reads as fileName;
// then the one whose names hold fileName's distinctive words most: a word of fileName
// (see plainName) that the names of some records hold and of others do not weighs as many
// as the records whose names lack it; then a live system before a deprecated one, then
// EPSG's before ESRI's, then the first.
const tagGeoCoorSysTable* preferredGeographic(const std::vector<const tagGeoCoorSysTable*>& records,
                                              std::string_view fileName);

// The same for projected records and definitions.
const tagPrjCoorSysTable* preferredProjected(const std::vector<const tagPrjCoorSysTable*>& records,
                                             std::string_view fileName);

}  // namespace hostref
