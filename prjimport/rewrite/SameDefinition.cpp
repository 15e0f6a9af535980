/*
 * Compares two systems by the values their codes lead to, never by the codes themselves.
 * Geographic systems are compared record against record; projected ones row against row of the
 * catalogue image, where one agreeing pair is enough. Each projected pair goes back through the
 * geographic comparison for its base systems.
 */
#include "SameDefinition.h"

#include <vector>

#include "host/PrjBase.h"
#include "hostref/Agreement.h"
#include "hostref/Catalogue.h"

namespace prjimport {
namespace {

// A code without a record equals nothing, not even itself.
bool sameGeographic(int32_t a, int32_t b) {
  const PrjBase& base = PrjBase::getInstance();
  const tagGeoCoorSysTable* x = base.getGeoCoorSysByCode(a);
  const tagGeoCoorSysTable* y = base.getGeoCoorSysByCode(b);
  return x != nullptr && y != nullptr && hostref::sameGeographicDefinition(*x, *y);
}

// The image's rows of a projected system: its record and its further definitions. Read where
// the image holds them, since only their values are compared.
std::vector<const hostref::image::Projected*> definitionsOf(const hostref::CatalogueImage& image,
                                                            int32_t code) {
  std::vector<const hostref::image::Projected*> found;
  for (const hostref::image::Projected& p : image.projected)
    if (p.code == code) found.push_back(&p);
  return found;
}

bool sameProjected(const hostref::CatalogueContents& contents, const hostref::image::Projected& x,
                   const hostref::image::Projected& y) {
  // Base systems with different codes still pass here if their definitions match.
  if (x.projectionType != y.projectionType || x.parameterCount != y.parameterCount ||
      !hostref::agree(x.unit, y.unit) || !sameGeographic(x.geoCoorSysCode, y.geoCoorSysCode))
    return false;
  const tagPrjTypeTable* type = PrjBase::getInstance().getPrjTypeByCode(x.projectionType);
  if (type == nullptr) return false;
  // The types and units have already agreed, so x's type and unit serve for both rows.
  return hostref::parametersAgree(contents.agreementOf(*type), x.parameter, y.parameter, x.unit);
}

}  // namespace

bool sameDefinition(int32_t a, int32_t b, bool projected) {
  if (!projected) return sameGeographic(a, b);
  const hostref::CatalogueContents& contents = PrjBase::getInstance().GetContents();
  // Two rows for a and three for b give up to six pairs; no rows on either side gives false.
  const std::vector<const hostref::image::Projected*> ys = definitionsOf(contents.image, b);
  for (const hostref::image::Projected* x : definitionsOf(contents.image, a))
    for (const hostref::image::Projected* y : ys)
      if (sameProjected(contents, *x, *y)) return true;
  return false;
}

}  // namespace prjimport
