// Which of several catalogue systems that match one object a lookup gives.
#pragma once

#include <string_view>
#include <vector>

#include "host/CatalogueRecords.h"
#include "hostref/CatalogueImage.h"

namespace hostref {

// Of several geographic records that match one object (in catalogue order), the one a
// lookup gives: the one whose name, an alias or its authority's name reads as fileName;
// then the one whose names hold fileName's distinctive words most: a word of fileName
// (see plainName) that the names of some records hold and of others do not weighs as many
// as the records whose names lack it; then a live system before a deprecated one, then
// EPSG's before ESRI's, then the first.
const tagGeoCoorSysTable* preferredGeographic(const std::vector<const tagGeoCoorSysTable*>& records,
                                              std::string_view fileName);

// The same for projected records and definitions, rows of the catalogue's image.
const image::Projected* preferredProjected(const std::vector<const image::Projected*>& records,
                                           std::string_view fileName);

}  // namespace hostref
