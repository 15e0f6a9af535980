// The second reading of a file the converter rejected: the text parsed as what it is
// meant to be and written anew in the ESRI form the converter reads.
#pragma once

#include <optional>
#include <string_view>

#include "rewrite/EsriRewrite.h"

namespace prjimport {

// The rewrite of text, or nullopt when text does not parse as a form this reading knows.
std::optional<EsriRewrite> secondReading(std::string_view text);

}  // namespace prjimport
