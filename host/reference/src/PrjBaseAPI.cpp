#include "host/PrjBaseAPI.h"

#include <algorithm>
#include <cmath>

#include "Preference.h"
#include "host/PrjBase.h"
#include "hostref/Agreement.h"
#include "hostref/Catalogue.h"
#include "hostref/CatalogueCallHook.h"

namespace {

using hostref::agree;

using TavrixCode::Custom;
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
  const PrjBase& catalogue = PrjBase::getInstance();
  const int32_t type = geoCoorSys.getCoorSysType();
  // A system loaded whole carries its catalogue code as its type.
  if (type != Undefined && type != Custom && catalogue.getGeoCoorSysByCode(type) != nullptr)
    return type;
  const int32_t datum = hostref::datumOf(geoCoorSys);
  if (datum == Undefined) return Undefined;
  const auto ofDatum = catalogue.GetContents().geographicOfDatum.find(datum);
  if (ofDatum == catalogue.GetContents().geographicOfDatum.end()) return Undefined;
  const std::vector<tagGeoCoorSysTable>& systems = catalogue.GetGeoCoorSysTable();
  std::vector<std::size_t> matching;
  for (const std::size_t at : ofDatum->second) {
    const tagGeoCoorSysTable& system = systems[at];
    if (agree(system.unitAngle, geoCoorSys.getUnitAngle()) &&
        hostref::primeMeridiansAgree(system.primeMeridian, system.unitAngle,
                                     geoCoorSys.getPrimeMeridian(), geoCoorSys.getUnitAngle()))
      matching.push_back(at);
  }
  if (matching.empty()) return Undefined;
  return systems[hostref::preferredGeographic(matching, geoCoorSys.getGeoCoorSysName().View())]
      .code;
}

int32_t PrjBaseAPI::FindProjectionSystemByParameters(const PrjCoorSys& prjCoorSys,
                                                     const GeoCoorSys& geoCoorSys) {
  hostref::notifyCatalogueCall("FindProjectionSystemByParameters");
  const int32_t geographic = FindCoorSystemByParameters(geoCoorSys);
  if (geographic == Undefined) return Undefined;
  const std::vector<double>& values = prjCoorSys.getParameters();
  const PrjBase& catalogue = PrjBase::getInstance();
  const tagPrjTypeTable* type = catalogue.getPrjTypeByCode(prjCoorSys.getProjectionType());
  if (type == nullptr) return Undefined;
  const std::vector<tagPrjCoorSysTable>& systems =
      catalogue.getPrjCoorSysCandidates(geographic, prjCoorSys.getProjectionType());
  const hostref::TypeAgreement& agreement = hostref::agreementOf(catalogue.GetContents(), *type);
  std::vector<std::size_t> matching;
  for (std::size_t at = 0; at < systems.size(); ++at) {
    const tagPrjCoorSysTable& system = systems[at];
    if (!agree(system.unit, prjCoorSys.getUnit()) ||
        static_cast<std::size_t>(system.parameterCount) != values.size() ||
        system.parameterCount != type->parameterCount)
      continue;
    if (hostref::parametersAgree(agreement, system.parameter, values.data(), system.unit))
      matching.push_back(at);
  }
  if (matching.empty()) return Undefined;
  return systems[hostref::preferredProjected(systems, matching,
                                             prjCoorSys.getProjectionName().View())]
      .code;
}
