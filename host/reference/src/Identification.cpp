#include "hostref/Identification.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>

#include "Preference.h"
#include "Warnings.h"
#include "host/PrjBase.h"
#include "host/ReservedCodes.h"
#include "hostref/Agreement.h"
#include "hostref/Catalogue.h"
#include "prjcommon/NumberText.h"

namespace hostref {
namespace {

std::string text(double value) { return prjcommon::numberText(value); }

std::string text(const CString& name) { return "\"" + std::string(name.View()) + "\""; }

// How far a candidate lies: its count of differing fields, then the sum over its differing
// values of how many bounds of the lookup rule each lies from the file's.
struct Distance {
  std::size_t differences = 0;
  double bounds = 0.0;
  bool operator<(const Distance& other) const {
    return differences != other.differences ? differences < other.differences
                                            : bounds < other.bounds;
  }
  void add(const Distance& other) {
    differences += other.differences;
    bounds += other.bounds;
  }
};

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

// What the file's geographic part may be: the catalogue datums it may be on, the
// geographic systems it matches and their definition classes.
struct FileGeographic {
  explicit FileGeographic(const GeoCoorSys& g)
      : datums(datumsOf(g)), matches(geographicMatches(g)) {
    const auto& classOf = PrjBase::getInstance().GetContents().geographicClassOf;
    for (const tagGeoCoorSysTable* system : matches) {
      const auto found = classOf.find(system->code);
      if (found == classOf.end()) {
        representatives.push_back(system);
      } else if (std::find(classes.begin(), classes.end(), found->second) == classes.end()) {
        classes.push_back(found->second);
        representatives.push_back(system);
      }
    }
  }
  bool onDatum(int32_t datum) const {
    return std::find(datums.begin(), datums.end(), datum) != datums.end();
  }
  bool ofClass(int32_t geographicCode) const {
    const auto& classOf = PrjBase::getInstance().GetContents().geographicClassOf;
    const auto found = classOf.find(geographicCode);
    return found != classOf.end() &&
           std::find(classes.begin(), classes.end(), found->second) != classes.end();
  }
  std::vector<int32_t> datums;
  std::vector<const tagGeoCoorSysTable*> matches;          // the preferred first
  std::vector<int32_t> classes;                            // of matches, each once
  std::vector<const tagGeoCoorSysTable*> representatives;  // the first match of each class
};

// What differs between a catalogue geographic system and the object's geographic part;
// with differs null, only the distance is measured.
Distance geographicDistance(const tagGeoCoorSysTable& system, const GeoCoorSys& g,
                            const FileGeographic& file, std::vector<Difference>* differs) {
  const PrjBase& catalogue = PrjBase::getInstance();
  Distance distance;
  if (!file.onDatum(system.datumCode)) {
    ++distance.differences;
    const tagDatumTable* datum = catalogue.getDatumByCode(system.datumCode);
    if (differs)
      differs->push_back({"DATUM", text(g.getDatumName()), datum ? text(datum->name) : "?"});
    const tagSpheroidTable* spheroid =
        datum ? catalogue.getSpheroidByCode(datum->spheroidCode) : nullptr;
    if (spheroid != nullptr && (!agree(spheroid->semiMajorAxis, g.getEquatorialRadius()) ||
                                !agree(spheroid->inverseFlattening, g.getReverseFlattening()))) {
      ++distance.differences;
      distance.bounds += relativeBoundsApart(spheroid->semiMajorAxis, g.getEquatorialRadius()) +
                         relativeBoundsApart(spheroid->inverseFlattening, g.getReverseFlattening());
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
    distance.bounds += primeMeridianDegreesApart(system.primeMeridian, system.unitAngle,
                                                 g.getPrimeMeridian(), g.getUnitAngle()) /
                       kAngleToleranceDegrees;
    if (differs)
      differs->push_back({"PRIMEM", text(g.getPrimeMeridian()), text(system.primeMeridian)});
  }
  if (!agree(system.unitAngle, g.getUnitAngle())) {
    ++distance.differences;
    distance.bounds += relativeBoundsApart(system.unitAngle, g.getUnitAngle());
    if (differs)
      differs->push_back({"angular UNIT", text(g.getUnitAngle()), text(system.unitAngle)});
  }
  return distance;
}

// What differs between a catalogue projected record and the objects; with differs null,
// only the distance is measured.
Distance projectedDistance(const tagPrjCoorSysTable& system, const tagPrjTypeTable* type,
                           const std::optional<TypeAgreement>& agreement,
                           const FileGeographic& file, const GeoCoorSys& g, const PrjCoorSys& p,
                           std::vector<Difference>* differs) {
  const PrjBase& catalogue = PrjBase::getInstance();
  Distance distance;
  if (!file.ofClass(system.geoCoorSysCode)) {
    if (const tagGeoCoorSysTable* base = catalogue.getGeoCoorSysByCode(system.geoCoorSysCode))
      distance.add(geographicDistance(*base, g, file, differs));
  }
  if (!agree(system.unit, p.getUnit())) {
    ++distance.differences;
    distance.bounds += relativeBoundsApart(system.unit, p.getUnit());
    if (differs) differs->push_back({"linear UNIT", text(p.getUnit()), text(system.unit)});
  }
  const std::vector<double>& values = p.getParameters();
  if (agreement && parametersAgree(*agreement, system.parameter, values.data(), system.unit))
    return distance;
  // A conic's parallels written the other way round compare each with the other.
  const bool exchanged =
      agreement && parallelsExchanged(*agreement, values.data(), system.parameter, system.unit);
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::size_t j = i;
    if (exchanged && static_cast<int>(i) == agreement->firstParallel)
      j = static_cast<std::size_t>(agreement->secondParallel);
    else if (exchanged && static_cast<int>(i) == agreement->secondParallel)
      j = static_cast<std::size_t>(agreement->firstParallel);
    const double held = system.parameter[j];
    const bool differ =
        agreement ? valueDiffers(*agreement, static_cast<int>(i), held, values[i], system.unit)
                  : !agree(held, values[i]);
    if (!differ) continue;
    ++distance.differences;
    distance.bounds += agreement ? boundsApart(agreement->kind[i], held, values[i], system.unit)
                                 : relativeBoundsApart(held, values[i]);
    if (differs) {
      const std::string name = type != nullptr && static_cast<int>(i) < type->parameterCount
                                   ? std::string(type->parameterName[i].View())
                                   : "parameter " + std::to_string(i + 1);
      differs->push_back({name, text(values[i]), text(held)});
    }
  }
  return distance;
}

template <class Record>
struct Ranked {
  Distance distance;
  const Record* record;  // in the catalogue's tables
};

// The nearest kMostCandidates, one per code, nearest first; ties keep catalogue order, with
// the found code first.
template <class Record>
std::vector<Ranked<Record>> nearest(std::vector<Ranked<Record>> ranked, int32_t found) {
  std::stable_sort(ranked.begin(), ranked.end(),
                   [&](const Ranked<Record>& a, const Ranked<Record>& b) {
                     if (a.distance < b.distance || b.distance < a.distance)
                       return a.distance < b.distance;
                     return a.record->code == found && b.record->code != found;
                   });
  std::vector<Ranked<Record>> chosen;
  std::unordered_set<int32_t> codes;
  for (const Ranked<Record>& r : ranked) {
    if (chosen.size() == kMostCandidates) break;
    if (codes.insert(r.record->code).second) chosen.push_back(r);
  }
  return chosen;
}

std::string whyGeographicHasNoCode(const GeoCoorSys& g, const FileGeographic& file) {
  if (file.datums.empty())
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
  const FileGeographic file(g);
  std::vector<Ranked<tagGeoCoorSysTable>> ranked;
  const auto consider = [&](std::size_t at) {
    if (systems[at].alias) return;
    const Distance d = geographicDistance(systems[at], g, file, nullptr);
    if (found == TavrixCode::Undefined || d.differences == 0) ranked.push_back({d, &systems[at]});
  };
  if (found != TavrixCode::Undefined) {
    // Systems of the found one's definition are on the datums the file may be on.
    const auto& ofDatum = PrjBase::getInstance().GetContents().geographicOfDatum;
    std::vector<std::size_t> positions;
    for (const int32_t datum : file.datums)
      if (const auto on = ofDatum.find(datum); on != ofDatum.end())
        positions.insert(positions.end(), on->second.begin(), on->second.end());
    std::sort(positions.begin(), positions.end());
    for (const std::size_t at : positions) consider(at);
  } else {
    // The nearest of no matching system may be anywhere.
    for (std::size_t at = 0; at < systems.size(); ++at) consider(at);
    result.whyNoCode = whyGeographicHasNoCode(g, file);
  }
  const auto chosen = nearest(std::move(ranked), found);
  if (found != TavrixCode::Undefined && chosen.size() < 2) return result;
  for (const auto& r : chosen) {
    Candidate c = candidateOf(r.record->code, r.record->name, false);
    geographicDistance(*r.record, g, file, &c.differs);
    result.candidates.push_back(std::move(c));
  }
  return result;
}

// Why a converted projected system got no code, when its geographic part matched.
std::string whyProjectedHasNoCode(const FileGeographic& file, const PrjCoorSys& p) {
  // One system of each definition class the file's geographic part may be.
  std::string on;
  for (const tagGeoCoorSysTable* system : file.representatives) {
    const Candidate candidate = candidateOf(system->code, CString(), false);
    on += (on.empty() ? "the GEOGCS " : " or ") + text(system->name) + " (" +
          codeText(candidate.authority, candidate.code) + ")";
  }
  return "no catalogue system on " + on + " with projection type " +
         std::to_string(p.getProjectionType()) + " has this linear unit and these parameters";
}

Identification identifyProjected(const GeoCoorSys& g, const PrjCoorSys& p) {
  Identification result;
  const PrjBase& catalogue = PrjBase::getInstance();
  const int32_t found = p.getTavrixCode();
  const FileGeographic file(g);
  const tagPrjTypeTable* type = catalogue.getPrjTypeByCode(p.getProjectionType());
  const std::optional<TypeAgreement> agreement =
      type != nullptr ? std::optional<TypeAgreement>(agreementOf(catalogue.GetContents(), *type))
                      : std::nullopt;
  const std::size_t valueCount = p.getParameters().size();
  const auto ofType = [&](const tagPrjCoorSysTable& system) {
    return system.projectionType == p.getProjectionType() &&
           static_cast<std::size_t>(system.parameterCount) == valueCount;
  };
  std::vector<Ranked<tagPrjCoorSysTable>> ranked;
  if (found != TavrixCode::Undefined) {
    // Systems of the found one's definition are among those the lookup looked at; the same
    // definition is the lookup's agreement.
    for (const std::vector<tagPrjCoorSysTable>* systems :
         projectedCandidates(file.matches, p.getProjectionType())) {
      for (const tagPrjCoorSysTable& system : *systems)
        if (ofType(system) && agreement && agree(system.unit, p.getUnit()) &&
            parametersAgree(*agreement, system.parameter, p.getParameters().data(), system.unit))
          ranked.push_back({Distance{}, &system});
    }
  } else {
    // The nearest of no matching system may be anywhere.
    for (const tagPrjCoorSysTable& system : catalogue.GetPrjCoorSysTable())
      if (ofType(system))
        ranked.push_back(
            {projectedDistance(system, type, agreement, file, g, p, nullptr), &system});
    result.whyNoCode = file.matches.empty() ? "the geographic part is not identified: " +
                                                  whyGeographicHasNoCode(g, file)
                                            : whyProjectedHasNoCode(file, p);
  }
  const auto chosen = nearest(std::move(ranked), found);
  if (found != TavrixCode::Undefined && chosen.size() < 2) return result;
  for (const auto& r : chosen) {
    Candidate c = candidateOf(r.record->code, r.record->name, true);
    projectedDistance(*r.record, type, agreement, file, g, p, &c.differs);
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

std::string codeText(const std::string& authority, int32_t code) {
  return authority + ":" + std::to_string(code);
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
