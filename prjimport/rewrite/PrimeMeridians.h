// The prime meridians EPSG defines, with their longitudes east of Greenwich in degrees, as
// ESRI's form writes them whatever the system's angular unit.
#pragma once

#include <string_view>

namespace prjimport {

// One prime meridian: EPSG's name and its longitude in degrees.
struct PrimeMeridian {
  std::string_view name;     // EPSG's: "Paris"
  std::string_view degrees;  // as ESRI's lists write it: "2.33722917"
  double value = 0.0;        // the same, as a number
};

// A longitude in degrees names a prime meridian within this (about half a metre): less
// than half the distance between the closest two (Paris and Paris RGS, 2.1·10⁻⁵ degrees),
// wide enough for a longitude written to five decimals.
inline constexpr double kPrimeMeridianTolerance = 5e-6;

// The prime meridian other than Greenwich at degrees, within kPrimeMeridianTolerance, or
// null.
const PrimeMeridian* primeMeridianAt(double degrees);

}  // namespace prjimport
