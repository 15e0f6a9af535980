// What a geographic system taken whole from the catalogue replaced of the numbers its file
// writes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/GeoCoorSys.h"

namespace hostref {

// The numbers a file's GEOGCS writes; each is empty when the file writes none.
struct WrittenGeographic {
  std::optional<double> semiMajorAxis;      // metres
  std::optional<double> inverseFlattening;  // 0 for a sphere
  std::optional<double> primeMeridian;      // in the file's angular unit
  std::optional<double> unitAngle;          // radians per unit
};

// One warning for each number of written that the system loaded whole into geoCoorSys
// replaced with one beyond the bound the lookup allows (an axis beyond
// kLinearToleranceMetres, the others as agree() and primeMeridiansAgree() compare), as
// "the catalogue's GEOGCS "GCS Sphere" replaced the file's semi-major axis 6371200 with
// 6371000".
std::vector<std::string> replacedValueWarnings(const GeoCoorSys& geoCoorSys,
                                               const WrittenGeographic& written);

}  // namespace hostref
