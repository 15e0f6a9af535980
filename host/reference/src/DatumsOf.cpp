/*
 * Settles an object's candidate datum codes: a system loaded whole answers with its loaded datum
 * alone, otherwise datums found by plain name are sifted by spheroid.
 */
#include "DatumsOf.h"

#include <algorithm>

#include "host/PrjBase.h"
#include "host/ReservedCodes.h"
#include "hostref/Agreement.h"
#include "hostref/Catalogue.h"

namespace hostref {

const tagGeoCoorSysTable* systemLoadedWhole(const GeoCoorSys& geoCoorSys) {
  const int32_t type = geoCoorSys.getCoorSysType();
  if (type == TavrixCode::Undefined || type == TavrixCode::Custom) return nullptr;
  return PrjBase::getInstance().getGeoCoorSysByCode(type);
}

std::vector<int32_t> datumsOf(const GeoCoorSys& geoCoorSys) {
  const PrjBase& catalogue = PrjBase::getInstance();
  const int32_t loaded = geoCoorSys.getCatalogueDatum();
  // Both tests are needed: putDatumName resets the loaded datum to Undefined, so a renamed object
  // goes on to the name search even if its type still finds a system.
  if (systemLoadedWhole(geoCoorSys) != nullptr && loaded != TavrixCode::Undefined) return {loaded};
  std::vector<int32_t> datums;
  for (const int32_t code :
       datumsNamed(catalogue.GetContents(), plainName(geoCoorSys.getDatumName().View(), true))) {
    if (std::find(datums.begin(), datums.end(), code) != datums.end()) continue;
    const tagDatumTable* datum = catalogue.getDatumByCode(code);
    const tagSpheroidTable* spheroid =
        datum != nullptr ? catalogue.getSpheroidByCode(datum->spheroidCode) : nullptr;
    // The loaded datum skips the spheroid test; another whose datum or spheroid row is missing is
    // dropped.
    if (code == loaded ||
        (spheroid != nullptr && agree(spheroid->semiMajorAxis, geoCoorSys.getEquatorialRadius()) &&
         agree(spheroid->inverseFlattening, geoCoorSys.getReverseFlattening())))
      datums.push_back(code);
  }
  // The loaded datum's name reads as itself; this holds should a name ever not.
  if (loaded != TavrixCode::Undefined &&
      std::find(datums.begin(), datums.end(), loaded) == datums.end())
    datums.insert(datums.begin(), loaded);
  // Empty only when no datum is loaded and no named one passed the spheroid test.
  return datums;
}

}  // namespace hostref
