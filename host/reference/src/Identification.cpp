#include "hostref/Identification.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>

#include "Preference.h"
#include "Warnings.h"
#include "host/PrjBase.h"
#include "host/PrjBaseAPI.h"
#include "host/ReservedCodes.h"
#include "hostref/Agreement.h"
#include "hostref/Catalogue.h"
#include "hostref/NumberText.h"

namespace hostref {
namespace {

std::string text(double value) { return numberText(value); }

std::string text(const CString& name) { return "\"" + std::string(name.View()) + "\""; }

// How far a candidate lies: its count of differences, then the sum of their relative sizes.
struct Distance {
  std::size_t differences = 0;
  double size = 0.0;
  bool operator<(const Distance& other) const {
    return differences != other.differences ? differences < other.differences : size < other.size;
  }
};

double relativeDifference(double a, double b) {
  return std::fabs(a - b) / std::max({1.0, std::fabs(a), std::fabs(b)});
}

const SystemInfo* infoOf(int32_t code, bool projected) {
  return systemInfo(PrjBase::getInstance().GetContents(), code, projected);
}

Candidate candidateOf(int32_t code, const CString& catalogueName, bool projected) {
  const SystemInfo* info = infoOf(code, projected);
  return {info != nullptr ? info->authority : "EPSG",
          info != nullptr ? info->authorityCode : code,
          info != nullptr ? info->name : std::string(catalogueName.View()),
          {}};
}

// A candidate's code as users write it: "EPSG:4326".
std::string codeText(const Candidate& c) { return c.authority + ":" + std::to_string(c.code); }

// What differs between a catalogue geographic system and the object's geographic part;
// with differs null, only the distance is measured.
Distance geographicDistance(const tagGeoCoorSysTable& system, const GeoCoorSys& g,
                            int32_t fileDatum, std::vector<Difference>* differs) {
  const PrjBase& catalogue = PrjBase::getInstance();
  Distance distance;
  if (fileDatum != system.datumCode) {
    ++distance.differences;
    const tagDatumTable* datum = catalogue.getDatumByCode(system.datumCode);
    if (differs)
      differs->push_back({"DATUM", text(g.getDatumName()), datum ? text(datum->name) : "?"});
    const tagSpheroidTable* spheroid =
        datum ? catalogue.getSpheroidByCode(datum->spheroidCode) : nullptr;
    if (spheroid != nullptr && (!agree(spheroid->semiMajorAxis, g.getEquatorialRadius()) ||
                                !agree(spheroid->inverseFlattening, g.getReverseFlattening()))) {
      ++distance.differences;
      distance.size += relativeDifference(spheroid->semiMajorAxis, g.getEquatorialRadius()) +
                       relativeDifference(spheroid->inverseFlattening, g.getReverseFlattening());
      if (differs)
        differs->push_back(
            {"SPHEROID",
             "a = " + text(g.getEquatorialRadius()) + ", 1/f = " + text(g.getReverseFlattening()),
             "a = " + text(spheroid->semiMajorAxis) +
                 ", 1/f = " + text(spheroid->inverseFlattening)});
    }
  }
  if (!primeMeridiansAgree(system.primeMeridian, system.unitAngle, g.getPrimeMeridian(),
                           g.getUnitAngle())) {
    ++distance.differences;
    distance.size += relativeDifference(system.primeMeridian, g.getPrimeMeridian());
    if (differs)
      differs->push_back({"PRIMEM", text(g.getPrimeMeridian()), text(system.primeMeridian)});
  }
  if (!agree(system.unitAngle, g.getUnitAngle())) {
    ++distance.differences;
    distance.size += relativeDifference(system.unitAngle, g.getUnitAngle());
    if (differs)
      differs->push_back({"angular UNIT", text(g.getUnitAngle()), text(system.unitAngle)});
  }
  return distance;
}

// What differs between a catalogue projected record and the objects; with differs null,
// only the distance is measured.
Distance projectedDistance(const tagPrjCoorSysTable& system, const tagPrjTypeTable* type,
                           const std::optional<TypeAgreement>& agreement, int32_t geographic,
                           int32_t fileDatum, const GeoCoorSys& g, const PrjCoorSys& p,
                           std::vector<Difference>* differs) {
  const PrjBase& catalogue = PrjBase::getInstance();
  Distance distance;
  const auto& classOf = catalogue.GetContents().geographicClassOf;
  const auto systemClass = classOf.find(system.geoCoorSysCode);
  const auto fileClass = classOf.find(geographic);
  const bool sameGeographic = systemClass != classOf.end() && fileClass != classOf.end() &&
                              systemClass->second == fileClass->second;
  if (!sameGeographic) {
    if (const tagGeoCoorSysTable* base = catalogue.getGeoCoorSysByCode(system.geoCoorSysCode)) {
      const Distance d = geographicDistance(*base, g, fileDatum, differs);
      distance.differences += d.differences;
      distance.size += d.size;
    }
  }
  if (!agree(system.unit, p.getUnit())) {
    ++distance.differences;
    distance.size += relativeDifference(system.unit, p.getUnit());
    if (differs) differs->push_back({"linear UNIT", text(p.getUnit()), text(system.unit)});
  }
  const std::vector<double>& values = p.getParameters();
  const bool agreeAsWhole =
      agreement && parametersAgree(*agreement, system.parameter, values.data(), system.unit);
  if (agreeAsWhole) return distance;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const bool differ = agreement ? valueDiffers(*agreement, static_cast<int>(i),
                                                 system.parameter[i], values[i], system.unit)
                                  : !agree(system.parameter[i], values[i]);
    if (!differ) continue;
    ++distance.differences;
    distance.size += relativeDifference(system.parameter[i], values[i]);
    if (differs) {
      const std::string name = type != nullptr && static_cast<int>(i) < type->parameterCount
                                   ? std::string(type->parameterName[i].View())
                                   : "parameter " + std::to_string(i + 1);
      differs->push_back({name, text(values[i]), text(system.parameter[i])});
    }
  }
  return distance;
}

struct Ranked {
  Distance distance;
  std::size_t position;  // in the catalogue table
  int32_t code;
};

// The nearest kMostCandidates positions, one per code, nearest first; ties keep catalogue
// order, with the found code first.
std::vector<Ranked> nearest(std::vector<Ranked> ranked, int32_t found) {
  std::stable_sort(ranked.begin(), ranked.end(), [&](const Ranked& a, const Ranked& b) {
    if (a.distance < b.distance || b.distance < a.distance) return a.distance < b.distance;
    return a.code == found && b.code != found;
  });
  std::vector<Ranked> chosen;
  std::unordered_set<int32_t> codes;
  for (const Ranked& r : ranked) {
    if (chosen.size() == kMostCandidates) break;
    if (codes.insert(r.code).second) chosen.push_back(r);
  }
  return chosen;
}

std::string whyGeographicHasNoCode(const GeoCoorSys& g) {
  if (datumOf(g) == TavrixCode::Undefined)
    return "the GEOGCS " + text(g.getGeoCoorSysName()) +
           " was not found by name and its datum name " + text(g.getDatumName()) +
           " is not in the catalogue, so nothing can be identified";
  return "no catalogue system on the datum " + text(g.getDatumName()) +
         " has this prime meridian and angular unit";
}

Identification identifyGeographic(const GeoCoorSys& g, int32_t code) {
  Identification result;
  const int32_t found = code;
  const std::vector<tagGeoCoorSysTable>& systems = PrjBase::getInstance().GetGeoCoorSysTable();
  const int32_t fileDatum = datumOf(g);
  std::vector<Ranked> ranked;
  const auto consider = [&](std::size_t at) {
    if (systems[at].alias) return;
    const Distance d = geographicDistance(systems[at], g, fileDatum, nullptr);
    if (found == TavrixCode::Undefined || d.differences == 0)
      ranked.push_back({d, at, systems[at].code});
  };
  // Systems of the found one's definition share its datum; the nearest of no matching
  // system may be anywhere.
  const auto& ofDatum = PrjBase::getInstance().GetContents().geographicOfDatum;
  const auto sameDatum = ofDatum.find(fileDatum);
  if (found != TavrixCode::Undefined && sameDatum != ofDatum.end()) {
    for (const std::size_t at : sameDatum->second) consider(at);
  } else if (found == TavrixCode::Undefined) {
    for (std::size_t at = 0; at < systems.size(); ++at) consider(at);
  }
  if (found == TavrixCode::Undefined) result.whyNoCode = whyGeographicHasNoCode(g);
  const std::vector<Ranked> chosen = nearest(std::move(ranked), found);
  if (found != TavrixCode::Undefined && chosen.size() < 2) return result;
  for (const Ranked& r : chosen) {
    Candidate c = candidateOf(r.code, systems[r.position].name, false);
    geographicDistance(systems[r.position], g, fileDatum, &c.differs);
    result.candidates.push_back(std::move(c));
  }
  return result;
}

Identification identifyProjected(const GeoCoorSys& g, const PrjCoorSys& p) {
  Identification result;
  const PrjBase& catalogue = PrjBase::getInstance();
  const int32_t found = p.getTavrixCode();
  const int32_t geographic = PrjBaseAPI::FindCoorSystemByParameters(g);
  const tagPrjTypeTable* type = catalogue.getPrjTypeByCode(p.getProjectionType());
  const std::optional<TypeAgreement> agreement =
      type != nullptr ? std::optional<TypeAgreement>(agreementOf(catalogue.GetContents(), *type))
                      : std::nullopt;
  const int32_t fileDatum = datumOf(g);
  const std::size_t valueCount = p.getParameters().size();
  // Systems of the found one's definition are among those the lookup looked at; the
  // nearest of no matching system may be anywhere.
  const std::vector<tagPrjCoorSysTable>& systems =
      found != TavrixCode::Undefined
          ? catalogue.getPrjCoorSysCandidates(geographic, p.getProjectionType())
          : catalogue.GetPrjCoorSysTable();
  std::vector<Ranked> ranked;
  for (std::size_t at = 0; at < systems.size(); ++at) {
    const tagPrjCoorSysTable& system = systems[at];
    if (system.projectionType != p.getProjectionType() ||
        static_cast<std::size_t>(system.parameterCount) != valueCount)
      continue;
    if (found != TavrixCode::Undefined) {
      // On the found one's geographic definition: the same definition is the lookup's
      // agreement.
      if (agreement && agree(system.unit, p.getUnit()) &&
          parametersAgree(*agreement, system.parameter, p.getParameters().data(), system.unit))
        ranked.push_back({Distance{}, at, system.code});
      continue;
    }
    ranked.push_back(
        {projectedDistance(system, type, agreement, geographic, fileDatum, g, p, nullptr), at,
         system.code});
  }
  if (found == TavrixCode::Undefined) {
    result.whyNoCode = geographic == TavrixCode::Undefined
                           ? "the geographic part is not identified: " + whyGeographicHasNoCode(g)
                           : "no catalogue system on the GEOGCS " +
                                 text(catalogue.getGeoCoorSysByCode(geographic)->name) + " (" +
                                 codeText(candidateOf(geographic, CString(), false)) +
                                 ") with projection type " + std::to_string(p.getProjectionType()) +
                                 " has this linear unit and these parameters";
  }
  const std::vector<Ranked> chosen = nearest(std::move(ranked), found);
  if (found != TavrixCode::Undefined && chosen.size() < 2) return result;
  for (const Ranked& r : chosen) {
    Candidate c = candidateOf(r.code, systems[r.position].name, true);
    projectedDistance(systems[r.position], type, agreement, geographic, fileDatum, g, p,
                      &c.differs);
    result.candidates.push_back(std::move(c));
  }
  return result;
}

}  // namespace

Identification identify(const GeoCoorSys& geoCoorSys, const PrjCoorSys& prjCoorSys,
                        bool projected) {
  Identification result = projected ? identifyProjected(geoCoorSys, prjCoorSys)
                                    : identifyGeographic(geoCoorSys, prjCoorSys.getTavrixCode());
  addSystemWarnings(geoCoorSys, prjCoorSys, projected, result);
  return result;
}

std::string describeDifferences(const Candidate& candidate) {
  if (candidate.differs.empty()) return "has the same definition";
  std::string out = "differs in ";
  for (std::size_t i = 0; i < candidate.differs.size(); ++i) {
    const Difference& d = candidate.differs[i];
    out += (i == 0 ? "" : ", ") + d.field + " (" + d.fileValue + " vs " + d.catalogueValue + ")";
  }
  return out;
}

}  // namespace hostref
