// Writing a catalogue image as C++ source, so that a library holds it as constant data.
#pragma once

#include <ostream>
#include <string_view>

#include "hostref/CatalogueImage.h"

namespace hostref {

// Writes a source that defines hostref::functionName(), returning a CatalogueImage equal
// to image: the same rows in the same order, the same texts and the same numbers, bit for
// bit. The source pools each distinct text once.
void writeImageSource(const CatalogueImage& image, std::string_view functionName,
                      std::ostream& out);

}  // namespace hostref
