// The catalogue's systems of a projection the host has no type for: found from what a file
// writes, for a file the converter refused, and by their authority's code. The host never
// holds them; only the tool's identification reads them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hostref/Catalogue.h"
#include "hostref/ProjectedRecords.h"

namespace hostref {

// A parameter as a file writes it, under ESRI's name.
struct UnheldParameterValue {
  std::string name;  // compared ignoring case
  double value;      // in the file's linear unit or in degrees
};

// What a file that the converter refused writes of its projected system, in ESRI's terms.
struct UnheldDefinition {
  std::string projcsName;  // the PROJCS name as written
  int32_t geographicCode;  // the catalogue system its GEOGCS identifies as
  std::string projection;  // ESRI's name of the method, compared in plain form (plainName)
  double unit = 1.0;       // metres per linear unit
  std::vector<UnheldParameterValue> parameters;
};

// A catalogue system the host cannot hold.
struct UnheldSystem {
  SystemInfo info;         // its authority, code, name, status, area and replacement
  std::string projection;  // ESRI's name of its method
  uint32_t row = 0;        // in the image's unheld table
};

// The system that definition is: a system of its method on a geographic system of the same
// definition, whose unit and parameters agree within the agreement rules (a parameter one
// side leaves out counts as 1 for a scale, 0 otherwise; a rectified grid angle that the
// system leaves out is its azimuth). Of several, the one the PROJCS name names, then a live
// one, then EPSG's, then the first. nullopt when none agrees.
std::optional<UnheldSystem> identifyUnheld(const CatalogueContents& contents,
                                           const UnheldDefinition& definition);

// Whether a system the host cannot hold is of this method (ESRI's name, compared in plain
// form).
bool isUnheldMethod(const CatalogueContents& contents, std::string_view projection);

// The system an authority (esri, else EPSG) gives that code, or nullopt.
std::optional<UnheldSystem> unheldOfAuthority(const CatalogueContents& contents, bool esri,
                                              int32_t code);

}  // namespace hostref
