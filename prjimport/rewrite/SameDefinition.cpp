/*
 * Compares two catalogue systems by what their records hold, not by their codes. Geographic
 * systems take one lookup each. A projected code may have several records, so they are compared
 * pair by pair until one pair agrees, and a pair agrees only if its geographic systems pass the
 * geographic comparison too.
 */
#include "SameDefinition.h"

#include <vector>

#include "host/PrjBase.h"
#include "hostref/Agreement.h"
#include "hostref/Catalogue.h"

namespace prjimport {
namespace {

bool sameGeographic(int32_t a, int32_t b) {
  const PrjBase& base = PrjBase::getInstance();
  const tagGeoCoorSysTable* x = base.getGeoCoorSysByCode(a);
  const tagGeoCoorSysTable* y = base.getGeoCoorSysByCode(b);
  return x != nullptr && y != nullptr && hostref::sameGeographicDefinition(*x, *y);
}

// The record of a projected system and its further definitions.
std::vector<const tagPrjCoorSysTable*> definitionsOf(const hostref::CatalogueContents& contents,
                                                     int32_t code) {
  std::vector<const tagPrjCoorSysTable*> found;
  for (const tagPrjCoorSysTable& p : contents.projected.all())
    if (p.code == code) found.push_back(&p);
  return found;
}

bool sameProjected(const hostref::CatalogueContents& contents, const tagPrjCoorSysTable& x,
                   const tagPrjCoorSysTable& y) {
  if (x.projectionType != y.projectionType || x.parameterCount != y.parameterCount ||
      !hostref::agree(x.unit, y.unit) || !sameGeographic(x.geoCoorSysCode, y.geoCoorSysCode))
    return false;
  const tagPrjTypeTable* type = PrjBase::getInstance().getPrjTypeByCode(x.projectionType);
  // Without the type's record there are no agreement rules to compare the parameters by, so the
  // pair counts as different.
  if (type == nullptr) return false;
  // Type and unit already match here, so those of x serve for both records.
  return hostref::parametersAgree(contents.agreementOf(*type), x.parameter, y.parameter, x.unit);
}

}  // namespace

bool sameDefinition(int32_t a, int32_t b, bool projected) {
  if (!projected) return sameGeographic(a, b);
  const hostref::CatalogueContents& contents = PrjBase::getInstance().GetContents();
  // Two records for a and three for b give at most six comparisons; a code without records gives
  // none, hence false.
  for (const tagPrjCoorSysTable* x : definitionsOf(contents, a))
    for (const tagPrjCoorSysTable* y : definitionsOf(contents, b))
      if (sameProjected(contents, *x, *y)) return true;
  return false;
}

}  // namespace prjimport
