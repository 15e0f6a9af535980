// A file the converter refused, named by the catalogue's systems that the host cannot hold:
// the PROJCS of the file's text read as what it defines, its GEOGCS identified as the host
// identifies one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "hostref/UnheldSystems.h"

namespace prjimport {

struct Conversion;

// The system the WKT text defines, among the installed catalogue's systems of a projection
// the host has no type for; nullopt when the text is not a PROJCS of such a projection, its
// GEOGCS names no catalogue system, or no system agrees. A method is read by its ESRI or
// OGC name; GDAL's Mercator whose EXTENSION gives PROJ's spherical Mercator on the WGS 84
// axis is Web Mercator.
std::optional<hostref::UnheldSystem> unheldSystemOf(std::string_view text);

// The system the host cannot hold that a conversion names, as written or after the rewrite,
// or null.
const hostref::UnheldSystem* unheldAnswerOf(const Conversion& conversion);

// "EPSG:28992 Amersfoort / RD New — the host has no projection type for Double_Stereographic"
std::string unheldHeadline(const hostref::UnheldSystem& system);

}  // namespace prjimport
