// ArcInfo's own numbers of the State Plane zones, as a keyword file's Zone gives them
// (3101 is Alabama East), and the FIPS zone codes they stand for (Fipszone's numbers).
#pragma once

#include <optional>

namespace prjimport {

// The FIPS zone code of ArcInfo's State Plane zone number, or nullopt for a number that
// names no zone.
std::optional<int> fipsZoneOfArcInfoZone(int zone);

}  // namespace prjimport
