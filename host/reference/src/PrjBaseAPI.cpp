#include "host/PrjBaseAPI.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Preference.h"
#include "host/PrjBase.h"
#include "hostref/Agreement.h"
#include "hostref/Catalogue.h"
#include "hostref/CatalogueCallHook.h"

namespace {

using hostref::agree;

using TavrixCode::Undefined;

void loadSpheroid(GeoCoorSys& geoCoorSys, const tagSpheroidTable& spheroid) {
  geoCoorSys.putSpheroidName(spheroid.name);
  geoCoorSys.putSpheroidType(spheroid.code);
  geoCoorSys.putEquatorialRadius(spheroid.semiMajorAxis);
  geoCoorSys.putReverseFlattening(spheroid.inverseFlattening);
}

}  // namespace

void PrjBaseAPI::LoadDatum(GeoCoorSys& geoCoorSys, uint16_t code) {
  hostref::notifyCatalogueCall("LoadDatum");
  const PrjBase& catalogue = PrjBase::getInstance();
  const tagDatumTable* datum = catalogue.getDatumByCode(code);
  if (datum == nullptr) return;
  geoCoorSys.putDatumName(datum->name);
  geoCoorSys.catalogueDatum_ = datum->code;
  if (const tagSpheroidTable* spheroid = catalogue.getSpheroidByCode(datum->spheroidCode))
    loadSpheroid(geoCoorSys, *spheroid);
}

void PrjBaseAPI::LoadGeoCoorSys(GeoCoorSys& geoCoorSys, uint16_t code) {
  hostref::notifyCatalogueCall("LoadGeoCoorSys");
  const tagGeoCoorSysTable* system = PrjBase::getInstance().getGeoCoorSysByCode(code);
  if (system == nullptr) return;
  LoadDatum(geoCoorSys, static_cast<uint16_t>(system->datumCode));
  geoCoorSys.putGeoCoorSysName(system->name);
  geoCoorSys.putCoorSysType(system->code);
  geoCoorSys.putPrimeMeridianName(system->primeMeridianName);
  geoCoorSys.putPrimeMeridian(system->primeMeridian);
  geoCoorSys.putUnitAngleName(system->unitAngleName);
  geoCoorSys.putUnitAngle(system->unitAngle);
}

int32_t PrjBaseAPI::FindCoorSystemByParameters(const GeoCoorSys& geoCoorSys) {
  hostref::notifyCatalogueCall("FindCoorSystemByParameters");
  const std::vector<const tagGeoCoorSysTable*> matches = hostref::geographicMatches(geoCoorSys);
  return matches.empty() ? Undefined : matches.front()->code;
}

int32_t PrjBaseAPI::FindProjectionSystemByParameters(const PrjCoorSys& prjCoorSys,
                                                     const GeoCoorSys& geoCoorSys) {
  hostref::notifyCatalogueCall("FindProjectionSystemByParameters");
  const std::vector<const tagGeoCoorSysTable*> geographic = hostref::geographicMatches(geoCoorSys);
  if (geographic.empty()) return Undefined;
  const std::vector<double>& values = prjCoorSys.getParameters();
  const PrjBase& catalogue = PrjBase::getInstance();
  const tagPrjTypeTable* type = catalogue.getPrjTypeByCode(prjCoorSys.getProjectionType());
  if (type == nullptr) return Undefined;
  const hostref::TypeAgreement& agreement = hostref::agreementOf(catalogue.GetContents(), *type);
  std::vector<const tagPrjCoorSysTable*> matching;
  for (const std::vector<tagPrjCoorSysTable>* systems :
       hostref::projectedCandidates(geographic, prjCoorSys.getProjectionType())) {
    for (const tagPrjCoorSysTable& system : *systems) {
      if (!agree(system.unit, prjCoorSys.getUnit()) ||
          static_cast<std::size_t>(system.parameterCount) != values.size() ||
          system.parameterCount != type->parameterCount)
        continue;
      if (hostref::parametersAgree(agreement, system.parameter, values.data(), system.unit))
        matching.push_back(&system);
    }
  }
  if (matching.empty()) return Undefined;
  return hostref::preferredProjected(matching, prjCoorSys.getProjectionName().View())->code;
}
