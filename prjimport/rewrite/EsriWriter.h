// WKT of other writers written anew in the ESRI form the converter reads.
#pragma once

#include <optional>
#include <string_view>

#include "rewrite/EsriRewrite.h"
#include "rewrite/WktTree.h"

namespace prjimport {

// Writes the first root of reading (which must have one) in ESRI's form: only the elements
// ESRI's WKT has, the horizontal part of a compound system, ESRI's method and parameter
// names, names without the characters the converter cannot carry, numbers as written.
// Every change is recorded where it was made; what cannot be written without changing the
// system sets notWritten instead.
EsriRewrite writeEsri(const WktReading& reading);

// The rewrite of text when it is WKT that reads with a GEOGCS, PROJCS or COMPD_CS root;
// nullopt otherwise.
std::optional<EsriRewrite> rewriteWkt(std::string_view text);

}  // namespace prjimport
