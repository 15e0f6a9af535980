/*
 * Compares two objects of one kind getter by getter and stops at the first difference;
 * floating-point values go through one helper, while names, types and codes use plain equality.
 */
#include "SameObjects.h"

#include <cmath>
#include <cstddef>

namespace fuzzsupport {
namespace {

// NaN never equals itself, hence the second test. There is no tolerance: 0.1 + 0.2 differs from
// 0.3, though 0.0 equals -0.0.
bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

bool sameObjects(const GeoCoorSys& a, const GeoCoorSys& b) {
  return a.getGeoCoorSysName() == b.getGeoCoorSysName() &&
         a.getCoorSysType() == b.getCoorSysType() && a.getDatumName() == b.getDatumName() &&
         a.getCatalogueDatum() == b.getCatalogueDatum() &&
         a.getSpheroidName() == b.getSpheroidName() && a.getSpheroidType() == b.getSpheroidType() &&
         same(a.getEquatorialRadius(), b.getEquatorialRadius()) &&
         same(a.getReverseFlattening(), b.getReverseFlattening()) &&
         a.getUnitAngleName() == b.getUnitAngleName() && same(a.getUnitAngle(), b.getUnitAngle()) &&
         a.getPrimeMeridianName() == b.getPrimeMeridianName() &&
         same(a.getPrimeMeridian(), b.getPrimeMeridian());
}

bool sameObjects(const PrjCoorSys& a, const PrjCoorSys& b) {
  if (!(a.getProjectionName() == b.getProjectionName() &&
        a.getProjectionType() == b.getProjectionType() && a.getUnitName() == b.getUnitName() &&
        same(a.getUnit(), b.getUnit()) && a.getTavrixCode() == b.getTavrixCode()))
    return false;
  const auto& pa = a.getParameters();
  const auto& pb = b.getParameters();
  // Must precede the loop, which is bounded by pa alone and would index past a shorter pb.
  if (pa.size() != pb.size()) return false;
  // Position counts: {1, 2} differs from {2, 1}.
  for (std::size_t i = 0; i < pa.size(); ++i)
    if (!same(pa[i], pb[i])) return false;
  return true;
}

}  // namespace fuzzsupport
