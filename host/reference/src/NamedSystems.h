// The catalogue systems that a file's name names, looked up once for each name: a file's
// lookup breaks ties among its matches by them, and its warnings ask of the same name again.
#pragma once

#include <cstdint>
#include <string_view>

#include "hostref/CatalogueImage.h"

namespace hostref {

// What a name names in the installed catalogue: the systems of one kind that a name of its
// plain form (see plainName) names (see systemsNamed).
struct NamedSystems {
  bool plainEmpty = true;           // the name holds no letter or digit
  Rows<image::SystemName> systems;  // rows of the catalogue's image
  // Whether code is one of the catalogue systems named (never one the catalogue cannot hold).
  bool names(int32_t code) const;
};

// What name names among geographic or projected systems; asked again for the same name and
// kind in the same catalogue, the lookup is not made again.
const NamedSystems& systemsNamedBy(std::string_view name, bool projected);

}  // namespace hostref
