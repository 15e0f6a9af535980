// The second reading of a file the converter rejected: the text parsed as what it is
// meant to be and written anew in the ESRI form the converter reads.
#pragma once

#include <optional>
#include <string_view>

#include "rewrite/EsriRewrite.h"

namespace prjimport {

// The rewrite of text: as WKT when it begins with a keyword and its bracket, otherwise as
// ArcInfo's keyword format; nullopt when it is neither.
std::optional<EsriRewrite> secondReading(std::string_view text);

}  // namespace prjimport
