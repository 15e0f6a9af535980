// The ESRI WKT of a catalogue system that the host cannot hold, for --esri-wkt.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "hostref/UnheldSystems.h"

namespace prjimport {

// A system the host cannot hold and its ESRI WKT.
struct UnheldWkt {
  hostref::UnheldSystem system;
  std::string text;  // PROJCS[…] as ESRI writes it
};

// The system a user names ("EPSG:28992", "ESRI:54030", or a plain code, EPSG's before
// ESRI's) among those the installed catalogue holds that the host cannot, with its ESRI WKT:
// its geographic system as the catalogue writes it, then its method, parameters and unit as
// ESRI writes them. nullopt when there is none.
std::optional<UnheldWkt> unheldWktOf(std::string_view code);

}  // namespace prjimport
