// Names that carry the code of what they name ("WGS 84 (EPSG ID 6326)"), as some writers
// give every name of a system.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "rewrite/EsriRewrite.h"
#include "rewrite/WktTree.h"

namespace prjimport {

// A name split from the code it ends with.
struct CodedName {
  std::string_view name;  // without the code and what sets it off: "WGS 84"
  int32_t code = 0;       // the EPSG code: 6326
};

// The name and its EPSG code when name ends with one, set off as " (EPSG ID 6326)",
// " [EPSG ID 6326]" or "_EPSG_ID_6326" (any case); nullopt otherwise.
std::optional<CodedName> codedName(std::string_view name);

// Writes every coded name of reading's first root without its code, each change recorded in
// reading.formChanges: the system's own code becomes its claim, unless claim holds one already;
// a DATUM or SPHEROID whose code the installed catalogue holds takes the catalogue's ESRI name
// for it, since the name the file writes beside the code is most often not one the converter
// reads. The new names are kept in reading.unquoted.
void writeCodedNames(WktReading& reading, std::optional<SystemClaim>& claim);

// The names of a WKT text that the converter misses: those it reads as empty, and those it
// cannot find for the code they carry.
struct MissedNames {
  std::optional<TextPlace> bare;  // the first name written as a bare word: GEOGCS[GCS_WGS_1984,…]
  bool coded = false;             // a name carries its code
  bool any() const { return bare.has_value() || coded; }
};

// The names text misses, read as WKT; none for text that is not WKT.
MissedNames missedNames(std::string_view text);

}  // namespace prjimport
