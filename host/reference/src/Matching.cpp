#include "Matching.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "DatumsOf.h"
#include "TieBreaks.h"
#include "ValueIndex.h"
#include "host/PrjBase.h"
#include "hostref/Agreement.h"
#include "hostref/Catalogue.h"

namespace hostref {
namespace {

// Whether two runs of numbers hold the same bits (so that -0 and 0 differ, and a NaN equals
// itself): what a remembered answer must have been asked of.
bool sameBits(const double* a, const double* b, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    uint64_t x = 0;
    uint64_t y = 0;
    std::memcpy(&x, &a[i], sizeof x);
    std::memcpy(&y, &b[i], sizeof y);
    if (x != y) return false;
  }
  return true;
}

// Names longer than this are not remembered: a key holds its own copy of them.
constexpr int kLongestRememberedName = 1024;

// Everything of an object's geographic part that its matches depend on, with the catalogue
// they were looked up in (catalogues are never freed, so an address names one for good).
// Numbers compare by their bits. A key of an object with a name too long to remember is
// none, and equals no key.
struct GeographicKey {
  const void* catalogue = nullptr;
  int32_t coorSysType = 0;
  int32_t catalogueDatum = 0;
  std::string name, datumName;
  double numbers[4] = {};  // axis, inverse flattening, prime meridian, angular unit
  bool none = false;

  explicit GeographicKey(const GeoCoorSys& g)
      : catalogue(&PrjBase::getInstance().GetContents()),
        coorSysType(g.getCoorSysType()),
        catalogueDatum(g.getCatalogueDatum()),
        numbers{g.getEquatorialRadius(), g.getReverseFlattening(), g.getPrimeMeridian(),
                g.getUnitAngle()} {
    none = !remember(g.getGeoCoorSysName(), name) || !remember(g.getDatumName(), datumName);
  }
  bool operator==(const GeographicKey& o) const {
    return !none && !o.none && catalogue == o.catalogue && coorSysType == o.coorSysType &&
           catalogueDatum == o.catalogueDatum && name == o.name && datumName == o.datumName &&
           sameBits(numbers, o.numbers, 4);
  }

 private:
  static bool remember(const CString& text, std::string& into) {
    if (text.GetLength() > kLongestRememberedName) return false;
    into.assign(text.View());
    return true;
  }
};

// The same for the projected part, with its geographic part.
struct ProjectedKey {
  GeographicKey geographic;
  int32_t type;
  std::string projectionName;
  std::vector<double> numbers;  // the unit, then the parameters

  ProjectedKey(const PrjCoorSys& p, const GeoCoorSys& g)
      : geographic(g), type(p.getProjectionType()) {
    const CString name = p.getProjectionName();
    if (name.GetLength() > kLongestRememberedName) {
      geographic.none = true;
    } else {
      projectionName.assign(name.View());
    }
    numbers.push_back(p.getUnit());
    numbers.insert(numbers.end(), p.getParameters().begin(), p.getParameters().end());
  }
  bool operator==(const ProjectedKey& o) const {
    return geographic == o.geographic && type == o.type && projectionName == o.projectionName &&
           numbers.size() == o.numbers.size() &&
           sameBits(numbers.data(), o.numbers.data(), numbers.size());
  }
};

// The last answer of a lookup, per thread: a file's lookup and its identification ask the
// same question, one after the other.
template <class Key, class Answer>
struct LastAnswer {
  std::optional<Key> key;
  Answer answer;

  template <class Compute>
  const Answer& get(Key asked, Compute&& compute) {
    if (!(key && *key == asked)) {
      key.reset();
      answer = compute();
      key = std::move(asked);
    }
    return answer;
  }
};

std::vector<const tagGeoCoorSysTable*> computeGeographicMatches(const GeoCoorSys& geoCoorSys) {
  if (const tagGeoCoorSysTable* whole = systemLoadedWhole(geoCoorSys)) return {whole};
  const PrjBase& catalogue = PrjBase::getInstance();
  const std::vector<tagGeoCoorSysTable>& systems = catalogue.GetGeoCoorSysTable();
  std::vector<std::size_t> positions;
  for (const int32_t datum : datumsOf(geoCoorSys)) {
    for (const auto on : catalogue.GetContents().geographicOfDatum(datum)) {
      const std::size_t at = on.row;
      const tagGeoCoorSysTable& system = systems[at];
      if (!system.alias && agree(system.unitAngle, geoCoorSys.getUnitAngle()) &&
          primeMeridiansAgree(system.primeMeridian, system.unitAngle, geoCoorSys.getPrimeMeridian(),
                              geoCoorSys.getUnitAngle()))
        positions.push_back(at);
    }
  }
  std::sort(positions.begin(), positions.end());
  std::vector<const tagGeoCoorSysTable*> matches;
  matches.reserve(positions.size());
  for (const std::size_t at : positions) matches.push_back(&systems[at]);
  if (matches.size() > 1) {
    const auto first =
        std::find(matches.begin(), matches.end(),
                  preferredGeographic(matches, geoCoorSys.getGeoCoorSysName().View()));
    std::rotate(matches.begin(), first, first + 1);
  }
  return matches;
}

// Rows among which are all that agree with the object's values: those near its value at the
// position fewest rows are near, of the positions whose values compare one by one (a conic's
// parallels compare as a pair); a position of a value not linear is taken before any linear
// one, since its rows are one run of the index. None when no position compares one by one.
std::optional<std::vector<RowsByValue>> rowsHoldingEveryMatch(const TypeAgreement& agreement,
                                                              const PrjCoorSys& prjCoorSys) {
  const CatalogueImage& image = PrjBase::getInstance().GetContents().image;
  const std::vector<double>& values = prjCoorSys.getParameters();
  std::optional<std::vector<RowsByValue>> fewest;
  std::size_t fewestRows = 0;
  for (const bool linear : {false, true}) {
    for (int i = 0; i < agreement.count && static_cast<std::size_t>(i) < values.size(); ++i) {
      if (i == agreement.firstParallel || i == agreement.secondParallel) continue;
      if ((agreement.kind[i] == ParameterKind::Linear) != linear) continue;
      std::vector<RowsByValue> near =
          rowsNear(image, prjCoorSys.getProjectionType(), i, values[static_cast<std::size_t>(i)],
                   agreement.kind[i]);
      std::size_t rows = 0;
      for (const RowsByValue& run : near) rows += run.size;
      if (!fewest || rows < fewestRows) {
        fewest = std::move(near);
        fewestRows = rows;
      }
    }
    if (fewest) return fewest;
  }
  return fewest;
}

std::vector<const image::Projected*> computeProjectedMatches(const PrjCoorSys& prjCoorSys,
                                                             const GeoCoorSys& geoCoorSys) {
  const std::vector<const tagGeoCoorSysTable*>& geographic = geographicMatches(geoCoorSys);
  std::vector<const image::Projected*> matching;
  if (geographic.empty()) return matching;
  const PrjBase& catalogue = PrjBase::getInstance();
  const tagPrjTypeTable* type = catalogue.getPrjTypeByCode(prjCoorSys.getProjectionType());
  if (type == nullptr) return matching;
  const CatalogueContents& contents = catalogue.GetContents();
  const TypeAgreement& agreement = contents.agreementOf(*type);
  std::vector<int32_t> classes;
  for (const tagGeoCoorSysTable* system : geographic) {
    const image::Geographic* row = contents.geographicRow(system->code);
    if (row != nullptr &&
        std::find(classes.begin(), classes.end(), row->definitionClass) == classes.end())
      classes.push_back(row->definitionClass);
  }
  const std::optional<std::vector<RowsByValue>> near = rowsHoldingEveryMatch(agreement, prjCoorSys);
  if (!near) {
    for (const int32_t definitionClass : classes) {
      for (const auto at : contents.projected.rowsOf(definitionClass, type->type)) {
        const image::Projected& candidate = contents.image.projected[at.row];
        if (projectedMatches(candidate, *type, agreement, prjCoorSys))
          matching.push_back(&candidate);
      }
    }
    return matching;
  }
  // The matches in the order of the walk above: by class, then in catalogue order.
  std::vector<std::pair<std::size_t, uint32_t>> found;  // place of the class, row
  for (const RowsByValue& run : *near) {
    for (const auto& at : run) {
      const image::Projected& candidate = contents.image.projected[at.row];
      const int32_t definitionClass =
          contents.image.geographic[candidate.geographicRow].definitionClass;
      const auto place = std::find(classes.begin(), classes.end(), definitionClass);
      if (place != classes.end() && projectedMatches(candidate, *type, agreement, prjCoorSys))
        found.emplace_back(static_cast<std::size_t>(place - classes.begin()), at.row);
    }
  }
  std::sort(found.begin(), found.end());
  matching.reserve(found.size());
  for (const auto& [place, row] : found) matching.push_back(&contents.image.projected[row]);
  return matching;
}

}  // namespace

const std::vector<const tagGeoCoorSysTable*>& geographicMatches(const GeoCoorSys& geoCoorSys) {
  thread_local LastAnswer<GeographicKey, std::vector<const tagGeoCoorSysTable*>> last;
  return last.get(GeographicKey(geoCoorSys), [&] { return computeGeographicMatches(geoCoorSys); });
}

const std::vector<const image::Projected*>& projectedMatches(const PrjCoorSys& prjCoorSys,
                                                             const GeoCoorSys& geoCoorSys) {
  thread_local LastAnswer<ProjectedKey, std::vector<const image::Projected*>> last;
  return last.get(ProjectedKey(prjCoorSys, geoCoorSys),
                  [&] { return computeProjectedMatches(prjCoorSys, geoCoorSys); });
}

bool projectedMatches(const image::Projected& system, const tagPrjTypeTable& type,
                      const TypeAgreement& agreement, const PrjCoorSys& prjCoorSys) {
  const std::vector<double>& values = prjCoorSys.getParameters();
  return system.projectionType == prjCoorSys.getProjectionType() &&
         system.parameterCount == type.parameterCount &&
         static_cast<std::size_t>(system.parameterCount) == values.size() &&
         agree(system.unit, prjCoorSys.getUnit()) &&
         parametersAgree(agreement, system.parameter, values.data(), system.unit);
}

}  // namespace hostref
