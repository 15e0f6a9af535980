#include "Matching.h"

#include <algorithm>
#include <cstring>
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
constexpr std::size_t kLongestRememberedName = 1024;

// Whether a remembered bit pattern is that of value.
bool sameBits(double remembered, double value) { return sameBits(&remembered, &value, 1); }

// Everything of an object's geographic part that its matches depend on, with the catalogue
// they were looked up in (catalogues are never freed, so an address names one for good).
// Numbers compare by their bits. The key is compared with an object where it lies, and
// holds what it remembers in storage it reuses, so that asking again makes no copy.
class GeographicKey {
 public:
  // Whether the key holds the object's part, in the current catalogue.
  bool asks(const GeoCoorSys& g) const {
    return held_ && catalogue_ == &PrjBase::getInstance().GetContents() &&
           coorSysType_ == g.getCoorSysType() && catalogueDatum_ == g.getCatalogueDatum() &&
           name_ == g.getGeoCoorSysName().View() && datumName_ == g.getDatumName().View() &&
           sameBits(numbers_[0], g.getEquatorialRadius()) &&
           sameBits(numbers_[1], g.getReverseFlattening()) &&
           sameBits(numbers_[2], g.getPrimeMeridian()) && sameBits(numbers_[3], g.getUnitAngle());
  }
  // Holds the object's part; an object with a name too long to remember is held by no key.
  void hold(const GeoCoorSys& g) {
    const std::string_view name = g.getGeoCoorSysName().View();
    const std::string_view datumName = g.getDatumName().View();
    held_ = name.size() <= kLongestRememberedName && datumName.size() <= kLongestRememberedName;
    if (!held_) return;
    catalogue_ = &PrjBase::getInstance().GetContents();
    coorSysType_ = g.getCoorSysType();
    catalogueDatum_ = g.getCatalogueDatum();
    name_.assign(name);
    datumName_.assign(datumName);
    numbers_[0] = g.getEquatorialRadius();
    numbers_[1] = g.getReverseFlattening();
    numbers_[2] = g.getPrimeMeridian();
    numbers_[3] = g.getUnitAngle();
  }
  void forget() { held_ = false; }

 private:
  bool held_ = false;
  const void* catalogue_ = nullptr;
  int32_t coorSysType_ = 0;
  int32_t catalogueDatum_ = 0;
  std::string name_, datumName_;
  double numbers_[4] = {};  // axis, inverse flattening, prime meridian, angular unit
};

// The same for the projected part, with its geographic part.
class ProjectedKey {
 public:
  bool asks(const PrjCoorSys& p, const GeoCoorSys& g) const {
    const std::vector<double>& parameters = p.getParameters();
    return geographic_.asks(g) && type_ == p.getProjectionType() && sameBits(unit_, p.getUnit()) &&
           parameters_.size() == parameters.size() &&
           sameBits(parameters_.data(), parameters.data(), parameters.size()) &&
           projectionName_ == p.getProjectionName().View();
  }
  void hold(const PrjCoorSys& p, const GeoCoorSys& g) {
    geographic_.hold(g);
    const CString name = p.getProjectionName();
    if (name.GetLength() > static_cast<int>(kLongestRememberedName)) {
      geographic_.forget();
      return;
    }
    type_ = p.getProjectionType();
    projectionName_.assign(name.View());
    unit_ = p.getUnit();
    parameters_.assign(p.getParameters().begin(), p.getParameters().end());
  }
  void forget() { geographic_.forget(); }

 private:
  GeographicKey geographic_;  // held exactly when the whole key is
  int32_t type_ = 0;
  std::string projectionName_;
  double unit_ = 0.0;
  std::vector<double> parameters_;
};

// The last answer of a lookup, per thread: a file's lookup and its identification ask the
// same question, one after the other. The answer is made again in its own storage, so that
// a warm lookup makes no allocation.
template <class Key, class Answer>
struct LastAnswer {
  Key key;
  Answer answer;

  // compute(answer) fills the emptied answer.
  template <class Compute, class... Objects>
  const Answer& get(Compute&& compute, const Objects&... objects) {
    if (!key.asks(objects...)) {
      key.forget();
      answer.clear();
      compute(answer);
      key.hold(objects...);
    }
    return answer;
  }
};

void computeGeographicMatches(const GeoCoorSys& geoCoorSys,
                              std::vector<const tagGeoCoorSysTable*>& matches) {
  if (const tagGeoCoorSysTable* whole = systemLoadedWhole(geoCoorSys)) {
    matches.push_back(whole);
    return;
  }
  const PrjBase& catalogue = PrjBase::getInstance();
  const std::vector<tagGeoCoorSysTable>& systems = catalogue.GetGeoCoorSysTable();
  for (const int32_t datum : datumsOf(geoCoorSys)) {
    for (const auto on : catalogue.GetContents().geographicOfDatum(datum)) {
      const tagGeoCoorSysTable& system = systems[on.row];
      if (!system.alias && agree(system.unitAngle, geoCoorSys.getUnitAngle()) &&
          primeMeridiansAgree(system.primeMeridian, system.unitAngle, geoCoorSys.getPrimeMeridian(),
                              geoCoorSys.getUnitAngle()))
        matches.push_back(&system);
    }
  }
  // Records of one table: in the order of their addresses, in catalogue order.
  std::sort(matches.begin(), matches.end());
  if (matches.size() > 1) {
    const auto first =
        std::find(matches.begin(), matches.end(),
                  preferredGeographic(matches, geoCoorSys.getGeoCoorSysName().View()));
    std::rotate(matches.begin(), first, first + 1);
  }
}

// What a projected lookup works in, kept per thread from one lookup to the next so that a
// warm lookup makes no allocation.
struct ProjectedScratch {
  std::vector<int32_t> classes;  // of the geographic matches, each once
  std::vector<RowsByValue> near, fewest;
  std::vector<std::pair<std::size_t, uint32_t>> found;  // place of the class, row
};

// A position whose value this few rows are near is taken at once: asking the index of
// another position costs more than walking them.
constexpr std::size_t kFewEnoughRows = 128;

// Rows among which are all that agree with the object's values, into fewest: those near its
// value at a position whose values compare one by one (a conic's parallels compare as a
// pair, the two names of a centre as one value), the one fewest rows are near unless one is near
// few enough; a position of a value not linear is taken before any linear one, since its rows are
// one run of the index. Every match agrees in every value, so which position is taken changes no
// answer. False when no position compares one by one.
bool rowsHoldingEveryMatch(const TypeAgreement& agreement, const PrjCoorSys& prjCoorSys,
                           ProjectedScratch& scratch) {
  const CatalogueImage& image = PrjBase::getInstance().GetContents().image;
  const std::vector<double>& values = prjCoorSys.getParameters();
  bool taken = false;
  std::size_t fewestRows = 0;
  for (const bool linear : {false, true}) {
    for (int i = 0; i < agreement.count && static_cast<std::size_t>(i) < values.size(); ++i) {
      if (i == agreement.firstParallel || i == agreement.secondParallel) continue;
      if (agreement.otherName[i] >= 0) continue;
      if ((agreement.kind[i] == ParameterKind::Linear) != linear) continue;
      rowsNear(image, prjCoorSys.getProjectionType(), i, values[static_cast<std::size_t>(i)],
               agreement.kind[i], scratch.near);
      std::size_t rows = 0;
      for (const RowsByValue& run : scratch.near) rows += run.size;
      if (!taken || rows < fewestRows) {
        std::swap(scratch.fewest, scratch.near);
        fewestRows = rows;
        taken = true;
      }
      if (fewestRows <= kFewEnoughRows) return true;
    }
    if (taken) return true;
  }
  return false;
}

void computeProjectedMatches(const PrjCoorSys& prjCoorSys, const GeoCoorSys& geoCoorSys,
                             std::vector<const image::Projected*>& matching) {
  const std::vector<const tagGeoCoorSysTable*>& geographic = geographicMatches(geoCoorSys);
  if (geographic.empty()) return;
  const PrjBase& catalogue = PrjBase::getInstance();
  const tagPrjTypeTable* type = catalogue.getPrjTypeByCode(prjCoorSys.getProjectionType());
  if (type == nullptr) return;
  const CatalogueContents& contents = catalogue.GetContents();
  const TypeAgreement& agreement = contents.agreementOf(*type);
  thread_local ProjectedScratch scratch;
  std::vector<int32_t>& classes = scratch.classes;
  classes.clear();
  for (const tagGeoCoorSysTable* system : geographic) {
    const image::Geographic* row = contents.geographicRowOf(*system);
    if (row != nullptr &&
        std::find(classes.begin(), classes.end(), row->definitionClass) == classes.end())
      classes.push_back(row->definitionClass);
  }
  if (!rowsHoldingEveryMatch(agreement, prjCoorSys, scratch)) {
    for (const int32_t definitionClass : classes) {
      for (const auto at : contents.projected.rowsOf(definitionClass, type->type)) {
        const image::Projected& candidate = contents.image.projected[at.row];
        if (projectedMatches(candidate, *type, agreement, prjCoorSys))
          matching.push_back(&candidate);
      }
    }
    return;
  }
  // The matches in the order of the walk above: by class, then in catalogue order.
  std::vector<std::pair<std::size_t, uint32_t>>& found = scratch.found;
  found.clear();
  for (const RowsByValue& run : scratch.fewest) {
    for (const auto& at : run) {
      const int32_t definitionClass = contents.image.geographic[at.geographicRow].definitionClass;
      // The classes are mostly one or two: looked through in line.
      std::size_t place = 0;
      while (place < classes.size() && classes[place] != definitionClass) ++place;
      if (place == classes.size()) continue;
      const image::Projected& candidate = contents.image.projected[at.row];
      if (projectedMatches(candidate, *type, agreement, prjCoorSys))
        found.emplace_back(place, at.row);
    }
  }
  std::sort(found.begin(), found.end());
  for (const auto& [place, row] : found) matching.push_back(&contents.image.projected[row]);
}

}  // namespace

const std::vector<const tagGeoCoorSysTable*>& geographicMatches(const GeoCoorSys& geoCoorSys) {
  thread_local LastAnswer<GeographicKey, std::vector<const tagGeoCoorSysTable*>> last;
  return last.get(
      [&](std::vector<const tagGeoCoorSysTable*>& matches) {
        computeGeographicMatches(geoCoorSys, matches);
      },
      geoCoorSys);
}

const std::vector<const image::Projected*>& projectedMatches(const PrjCoorSys& prjCoorSys,
                                                             const GeoCoorSys& geoCoorSys) {
  thread_local LastAnswer<ProjectedKey, std::vector<const image::Projected*>> last;
  return last.get(
      [&](std::vector<const image::Projected*>& matching) {
        computeProjectedMatches(prjCoorSys, geoCoorSys, matching);
      },
      prjCoorSys, geoCoorSys);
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
