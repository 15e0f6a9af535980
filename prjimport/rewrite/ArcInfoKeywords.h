// ArcInfo's older keyword format of .prj files ("Projection UTM", "Zone 10", "Datum NAD83",
// "Units METERS", "Parameters" and a value a line), written anew as the ESRI WKT of the
// system it describes.
#pragma once

#include <optional>
#include <string_view>

#include "rewrite/EsriRewrite.h"

namespace prjimport {

// nullopt when text is not in the keyword format (its first keyword is none of the format's,
// or it has no Projection line). Otherwise the ESRI WKT of the system described, with a
// change for each keyword and value read; or, when the description cannot be written so
// (a projection the host has no type for, a datum and spheroid the catalogue does not know,
// a State Plane zone it has no system of), notWritten saying why, at the keyword's line.
// Datums, spheroids and State Plane systems are those of the installed catalogue.
std::optional<EsriRewrite> rewriteArcInfoKeywords(std::string_view text);

}  // namespace prjimport
