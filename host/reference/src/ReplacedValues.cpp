/*
 * Compares the ellipsoid, prime meridian and angular unit a file wrote with those of the catalogue
 * system now held, and words one warning for each that differs. A value the file left out is
 * skipped, so the list is empty when nothing written differs.
 */
#include "hostref/ReplacedValues.h"

#include <cmath>

#include "hostref/Agreement.h"
#include "prjcommon/NumberText.h"

namespace hostref {

std::vector<std::string> replacedValueWarnings(const GeoCoorSys& geoCoorSys,
                                               const WrittenGeographic& written) {
  std::vector<std::string> warnings;
  const auto replaced = [&](const char* what, double file, double catalogue) {
    warnings.push_back("the catalogue's GEOGCS \"" +
                       std::string(geoCoorSys.getGeoCoorSysName().View()) +
                       "\" replaced the file's " + what + " " + prjcommon::numberText(file) +
                       " with " + prjcommon::numberText(catalogue));
  };
  // Negating the <= makes a NaN on either side count as a difference.
  if (written.semiMajorAxis &&
      !(std::fabs(*written.semiMajorAxis - geoCoorSys.getEquatorialRadius()) <=
        kLinearToleranceMetres))
    replaced("semi-major axis", *written.semiMajorAxis, geoCoorSys.getEquatorialRadius());
  if (written.inverseFlattening &&
      !agree(*written.inverseFlattening, geoCoorSys.getReverseFlattening()))
    replaced("inverse flattening", *written.inverseFlattening, geoCoorSys.getReverseFlattening());
  // A prime meridian compares in radians, each in its own unit.
  const double fileUnit = written.unitAngle.value_or(geoCoorSys.getUnitAngle());
  // Without a written unit, the file's meridian is read in the catalogue's unit. The warning
  // prints both numbers unconverted, so they may be in different units.
  if (written.primeMeridian &&
      !primeMeridiansAgree(*written.primeMeridian, fileUnit, geoCoorSys.getPrimeMeridian(),
                           geoCoorSys.getUnitAngle()))
    replaced("prime meridian", *written.primeMeridian, geoCoorSys.getPrimeMeridian());
  if (written.unitAngle && !agree(*written.unitAngle, geoCoorSys.getUnitAngle()))
    replaced("angular unit", *written.unitAngle, geoCoorSys.getUnitAngle());
  return warnings;
}

}  // namespace hostref
