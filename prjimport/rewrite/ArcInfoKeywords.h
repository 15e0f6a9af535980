// ArcInfo's older keyword format of .prj files ("Projection UTM", "Zone 10", "Datum NAD83",
// "Units METERS", "Parameters" and a value a line), written anew as the ESRI WKT of the
// system it describes.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "rewrite/EsriRewrite.h"

namespace prjimport {

// A keyword file has a few dozen lines of a few words each. The reading stops, with the
// reason, at the first line past kMaxKeywordLines, the first word past kMaxKeywordLineWords
// on a line and the first byte past kMaxKeywordWordBytes of a word; a line gives at most
// two changes, so these bound the rewrite's memory and the length of its report whatever
// the text's size.
inline constexpr int kMaxKeywordLines = 10000;
inline constexpr int kMaxKeywordLineWords = 32;
inline constexpr int kMaxKeywordWordBytes = 256;

// nullopt when text is not in the keyword format (its first keyword is none of the format's,
// or it has no Projection line). Otherwise the ESRI WKT of the system described, with a
// change for each keyword and value read; or, when the description cannot be written so
// (a projection the host has no type for, a datum and spheroid the catalogue does not know,
// a State Plane zone it has no system of, a text past the limits above), notWritten saying
// why, at the keyword's line. A value read but not as written (a spheroid whose axes are
// within the linear bound, 5 mm, of the datum's spheroid's; a UTM shift other than the
// zone's false origin) adds a warning. Datums, spheroids and State Plane systems are those
// of the installed catalogue.
std::optional<EsriRewrite> rewriteArcInfoKeywords(std::string_view text);

// The Projection names the reader writes (GEOGRAPHIC, UTM, STATEPLANE and those read by
// their Parameters), in capitals as ArcInfo writes them.
std::vector<std::string_view> arcInfoProjections();

}  // namespace prjimport
