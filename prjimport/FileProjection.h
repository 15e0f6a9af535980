// The projection name a PROJCS text writes, read beside the converter, which keeps only the
// host's type for it.
#pragma once

#include <string>
#include <string_view>

namespace prjimport {

// The name of the root element's PROJECTION child as the file writes it ("Transverse_Mercator"
// where the host holds Gauss_Kruger), with line ends removed as the converter removes them;
// empty when the text has none. Brackets and the keyword are found outside quoted names.
std::string fileProjectionName(std::string_view text);

}  // namespace prjimport
