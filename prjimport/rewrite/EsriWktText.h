// Coordinate systems written as ESRI's WKT, from catalogue records or from values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/CatalogueRecords.h"

namespace prjimport {

// A name as ESRI's WKT writes it: the catalogue's spaces as underscores, and each character a
// quoted name cannot carry (a quote, a comma, a bracket) as an underscore too.
std::string esriName(std::string_view name);

// A parameter name as ESRI writes it (False_Easting, Longitude_Of_Center), whatever the case
// of the record that holds it.
std::string esriParameterName(std::string_view name);

// The ESRI name of a catalogue spheroid: its record name without the leading "S ", written
// with the word breaks of an alias that reads the same ("S Clarke 1866" gives Clarke_1866).
std::string esriSpheroidName(const tagSpheroidTable& spheroid);

// The values of a GEOGCS element.
struct GeographicValues {
  std::string name;          // as written in the file: "GCS_North_American_1983"
  std::string datumName;     // "D_North_American_1983"
  std::string spheroidName;  // "GRS_1980"
  double semiMajorAxis = 0;  // metres
  double inverseFlattening = 0;
  std::string primeMeridianName = "Greenwich";
  double primeMeridian = 0;  // in the angular unit
  std::string unitAngleName = "Degree";
  double unitAngle = 0.0174532925199433;  // radians per unit
};

// The values of a catalogue geographic system, or nullopt when its datum or spheroid is
// missing from the catalogue.
std::optional<GeographicValues> geographicValuesOf(const tagGeoCoorSysTable& system);

// GEOGCS["…",DATUM["…",SPHEROID["…",A,RF]],PRIMEM["…",P],UNIT["…",U]]
std::string geographicWkt(const GeographicValues& values);

// The values of a PROJCS element around its GEOGCS.
struct ProjectedValues {
  std::string name;        // as written in the file
  std::string geographic;  // the GEOGCS element, whole
  int32_t projectionType = 0;
  std::string unitName = "Meter";
  double unit = 1.0;           // metres per unit
  std::vector<double> values;  // in the order of the projection type's catalogue record
};

// The PROJECTION name ESRI writes for a projection type of the converter's name table
// (Transverse_Mercator for type 0, the pole of a polar stereographic by the sign of its
// standard parallel), or nullopt when the table has no row of that type.
std::optional<std::string> esriProjectionName(int32_t type, const std::vector<double>& values);

// PROJCS[…] with a PARAMETER for each name of the projection type's catalogue record, or
// nullopt when the catalogue has no record of the type, its values do not fit the record,
// or the name table has no row of the type.
std::optional<std::string> projectedWkt(const ProjectedValues& values);

}  // namespace prjimport
