#include "hostref/Identification.h"

#include <algorithm>
#include <cmath>

#include "Agreement.h"
#include "host/PrjBase.h"
#include "host/PrjBaseAPI.h"
#include "host/ReservedCodes.h"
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

// What differs between a catalogue geographic system and the object's geographic part.
void addGeographicDifferences(const tagGeoCoorSysTable& system, const GeoCoorSys& g,
                              std::vector<Difference>& differs, Distance& distance) {
  const PrjBase& catalogue = PrjBase::getInstance();
  if (g.getCatalogueDatum() != system.datumCode) {
    const tagDatumTable* datum = catalogue.getDatumByCode(system.datumCode);
    differs.push_back({"DATUM", text(g.getDatumName()), datum ? text(datum->name) : "?"});
    const tagSpheroidTable* spheroid =
        datum ? catalogue.getSpheroidByCode(datum->spheroidCode) : nullptr;
    if (spheroid != nullptr && (!agree(spheroid->semiMajorAxis, g.getEquatorialRadius()) ||
                                !agree(spheroid->inverseFlattening, g.getReverseFlattening()))) {
      differs.push_back(
          {"SPHEROID",
           "a = " + text(g.getEquatorialRadius()) + ", 1/f = " + text(g.getReverseFlattening()),
           "a = " + text(spheroid->semiMajorAxis) +
               ", 1/f = " + text(spheroid->inverseFlattening)});
      distance.size += relativeDifference(spheroid->semiMajorAxis, g.getEquatorialRadius()) +
                       relativeDifference(spheroid->inverseFlattening, g.getReverseFlattening());
    }
  }
  if (!agree(system.primeMeridian, g.getPrimeMeridian())) {
    differs.push_back({"PRIMEM", text(g.getPrimeMeridian()), text(system.primeMeridian)});
    distance.size += relativeDifference(system.primeMeridian, g.getPrimeMeridian());
  }
  if (!agree(system.unitAngle, g.getUnitAngle())) {
    differs.push_back({"angular UNIT", text(g.getUnitAngle()), text(system.unitAngle)});
    distance.size += relativeDifference(system.unitAngle, g.getUnitAngle());
  }
  distance.differences = differs.size();
}

struct Ranked {
  Distance distance;
  Candidate candidate;
};

// The nearest candidates first; when one was found, only those of its definition.
std::vector<Candidate> chooseCandidates(std::vector<Ranked> ranked, int32_t found) {
  std::stable_sort(ranked.begin(), ranked.end(), [&](const Ranked& a, const Ranked& b) {
    if (a.distance < b.distance || b.distance < a.distance) return a.distance < b.distance;
    return a.candidate.code == found && b.candidate.code != found;
  });
  std::vector<Candidate> chosen;
  for (Ranked& r : ranked) {
    if (chosen.size() == kMostCandidates) break;
    if (found != TavrixCode::Undefined && !r.candidate.differs.empty()) break;
    chosen.push_back(std::move(r.candidate));
  }
  if (found != TavrixCode::Undefined && chosen.size() < 2) chosen.clear();
  return chosen;
}

std::string whyGeographicHasNoCode(const GeoCoorSys& g) {
  if (g.getCatalogueDatum() == TavrixCode::Undefined)
    return "the GEOGCS " + text(g.getGeoCoorSysName()) +
           " was not found by name and its datum name " + text(g.getDatumName()) +
           " is not in the catalogue, so nothing can be identified";
  return "no catalogue system on the datum " + text(g.getDatumName()) +
         " has this prime meridian and angular unit";
}

Identification identifyGeographic(const GeoCoorSys& g) {
  Identification result;
  const int32_t found = PrjBaseAPI::FindCoorSystemByParameters(g);
  if (found == TavrixCode::Undefined) result.whyNoCode = whyGeographicHasNoCode(g);
  std::vector<Ranked> ranked;
  for (const tagGeoCoorSysTable& system : PrjBase::getInstance().GetGeoCoorSysTable()) {
    Ranked r;
    r.candidate = {"EPSG", system.code, std::string(system.name.View()), {}};
    addGeographicDifferences(system, g, r.candidate.differs, r.distance);
    ranked.push_back(std::move(r));
  }
  result.candidates = chooseCandidates(std::move(ranked), found);
  return result;
}

Identification identifyProjected(const GeoCoorSys& g, const PrjCoorSys& p) {
  Identification result;
  const PrjBase& catalogue = PrjBase::getInstance();
  const int32_t found = PrjBaseAPI::FindProjectionSystemByParameters(p, g);
  const int32_t geographic = PrjBaseAPI::FindCoorSystemByParameters(g);
  if (found == TavrixCode::Undefined) {
    result.whyNoCode = geographic == TavrixCode::Undefined
                           ? "the geographic part is not identified: " + whyGeographicHasNoCode(g)
                           : "no catalogue system on the GEOGCS " +
                                 text(catalogue.getGeoCoorSysByCode(geographic)->name) +
                                 " (EPSG:" + std::to_string(geographic) +
                                 ") with projection type " + std::to_string(p.getProjectionType()) +
                                 " has this linear unit and these parameters";
  }
  const tagPrjTypeTable* type = catalogue.getPrjTypeByCode(p.getProjectionType());
  const std::vector<double>& values = p.getParameters();
  std::vector<Ranked> ranked;
  for (const tagPrjCoorSysTable& system : catalogue.GetPrjCoorSysTable()) {
    if (system.projectionType != p.getProjectionType() ||
        static_cast<std::size_t>(system.parameterCount) != values.size())
      continue;
    Ranked r;
    r.candidate = {"EPSG", system.code, std::string(system.name.View()), {}};
    std::vector<Difference>& differs = r.candidate.differs;
    if (system.geoCoorSysCode != geographic) {
      if (const tagGeoCoorSysTable* base = catalogue.getGeoCoorSysByCode(system.geoCoorSysCode))
        addGeographicDifferences(*base, g, differs, r.distance);
    }
    if (!agree(system.unit, p.getUnit())) {
      differs.push_back({"linear UNIT", text(p.getUnit()), text(system.unit)});
      r.distance.size += relativeDifference(system.unit, p.getUnit());
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (agree(system.parameter[i], values[i])) continue;
      const std::string name = type != nullptr && static_cast<int>(i) < type->parameterCount
                                   ? std::string(type->parameterName[i].View())
                                   : "parameter " + std::to_string(i + 1);
      differs.push_back({name, text(values[i]), text(system.parameter[i])});
      r.distance.size += relativeDifference(system.parameter[i], values[i]);
    }
    r.distance.differences = differs.size();
    ranked.push_back(std::move(r));
  }
  result.candidates = chooseCandidates(std::move(ranked), found);
  return result;
}

}  // namespace

Identification identify(const GeoCoorSys& geoCoorSys, const PrjCoorSys& prjCoorSys,
                        bool projected) {
  return projected ? identifyProjected(geoCoorSys, prjCoorSys) : identifyGeographic(geoCoorSys);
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
