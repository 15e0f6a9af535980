// Whether a host object holds exactly the values its InitUndefined gives.
#pragma once

#include "host/GeoCoorSys.h"
#include "host/PrjCoorSys.h"

namespace testsupport {

// Doubles are compared exactly, so a leftover of 1e-300 counts as not reset. A field added to
// GeoCoorSys needs its own term here, or a value left in it would go unnoticed.
inline bool isReset(const GeoCoorSys& g) {
  return g.getGeoCoorSysName().IsEmpty() && g.getCoorSysType() == TavrixCode::Undefined &&
         g.getDatumName().IsEmpty() && g.getCatalogueDatum() == TavrixCode::Undefined &&
         g.getSpheroidName().IsEmpty() && g.getSpheroidType() == TavrixCode::Undefined &&
         g.getEquatorialRadius() == 0.0 && g.getReverseFlattening() == 0.0 &&
         g.getUnitAngleName().IsEmpty() && g.getUnitAngle() == 0.0 &&
         g.getPrimeMeridianName().IsEmpty() && g.getPrimeMeridian() == 0.0;
}

// The parameter list has to be empty: one that holds a single 0.0 is not reset.
inline bool isReset(const PrjCoorSys& p) {
  return p.getProjectionName().IsEmpty() && p.getProjectionType() == TavrixCode::Undefined &&
         p.getUnitName().IsEmpty() && p.getUnit() == 0.0 && p.getParameters().empty() &&
         p.getTavrixCode() == TavrixCode::Undefined;
}

}  // namespace testsupport
