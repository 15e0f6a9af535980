#include "hostref/Identification.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "DatumsOf.h"
#include "FileNames.h"
#include "GeographicGroups.h"
#include "Matching.h"
#include "ValueIndex.h"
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

// A candidate names its system as its info does, read from the image: no info is made for
// the many candidates that are not the system found.
Candidate candidateOf(int32_t code, std::string_view catalogueName, bool projected) {
  const std::optional<SystemStanding> standing =
      PrjBase::getInstance().GetContents().projected.standing(code, projected);
  if (!standing) return {"EPSG", code, std::string(catalogueName), {}, {}};
  return {standing->esri ? "ESRI" : "EPSG",
          standing->authorityCode,
          std::string(standing->name),
          {},
          {}};
}

std::string text(std::string_view name) { return "\"" + std::string(name) + "\""; }

// What the file's geographic part may be: the catalogue datums it may be on, the
// geographic systems it matches and their definition classes.
struct FileGeographic {
  explicit FileGeographic(const GeoCoorSys& g)
      : datums(datumsOf(g)), matches(geographicMatches(g)) {
    const CatalogueContents& contents = PrjBase::getInstance().GetContents();
    for (const tagGeoCoorSysTable* system : matches) {
      const image::Geographic* row = contents.geographicRowOf(*system);
      if (row == nullptr) {
        representatives.push_back(system);
      } else if (std::find(classes.begin(), classes.end(), row->definitionClass) == classes.end()) {
        classes.push_back(row->definitionClass);
        representatives.push_back(system);
      }
    }
  }
  bool onDatum(int32_t datum) const {
    return std::find(datums.begin(), datums.end(), datum) != datums.end();
  }
  bool ofClass(const image::Geographic& row) const {
    return std::find(classes.begin(), classes.end(), row.definitionClass) != classes.end();
  }
  std::vector<int32_t> datums;
  std::vector<const tagGeoCoorSysTable*> matches;          // the preferred first
  std::vector<int32_t> classes;                            // of matches, each once
  std::vector<const tagGeoCoorSysTable*> representatives;  // the first match of each class
};

// What differs in a catalogue datum that is not one of the datums the file may be on: the
// datum always, and the spheroid when its numbers differ.
Distance datumDistance(const image::Datum& datum, const GeoCoorSys& g,
                       std::vector<Difference>* differs) {
  const CatalogueImage& image = PrjBase::getInstance().GetContents().image;
  Distance distance;
  ++distance.differences;
  if (differs) differs->push_back({"DATUM", text(g.getDatumName()), text(image.text(datum.name))});
  const image::Spheroid* spheroid =
      datum.spheroidRow >= 0 ? &image.spheroids[static_cast<std::size_t>(datum.spheroidRow)]
                             : nullptr;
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
  return distance;
}

// The distance of a catalogue geographic system from the object's geographic part, given the
// part its datum adds: what the prime meridian and angular unit add to it.
Distance meridianAndUnitDistance(const image::Geographic& system, const GeoCoorSys& g,
                                 Distance distance, std::vector<Difference>* differs) {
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

// What differs between a catalogue geographic system and the object's geographic part; with
// differs null, only the distance is measured.
Distance geographicDistance(const image::Geographic& system, const GeoCoorSys& g,
                            const FileGeographic& file, std::vector<Difference>* differs) {
  const CatalogueImage& image = PrjBase::getInstance().GetContents().image;
  Distance distance;
  if (!file.onDatum(system.datumCode))
    distance = datumDistance(image.datums[system.datumRow], g, differs);
  return meridianAndUnitDistance(system, g, distance, differs);
}

// How far the systems of each group (see GeographicGroups) lie from the object's geographic
// part when off the datums the file may be on, measured once per group: every system of a
// group lies as far as its first.
class GroupDistances {
 public:
  explicit GroupDistances(const GeoCoorSys& g)
      : g_(g),
        groups_(GeographicGroups::installed()),
        image_(PrjBase::getInstance().GetContents().image),
        measured_(groups_.groups().size()) {}

  const GeographicGroups& groups() const { return groups_; }

  // The distance of the group at place in groups().
  Distance of(uint32_t place) {
    std::optional<Distance>& measured = measured_[place];
    if (!measured) {
      const GeographicGroup& group = groups_.groups()[place];
      const image::Geographic& first = image_.geographic[groups_.rowsOf(group)[0]];
      measured = meridianAndUnitDistance(
          first, g_, datumDistance(image_.datums[first.datumRow], g_, nullptr), nullptr);
    }
    return *measured;
  }

 private:
  const GeoCoorSys& g_;
  const GeographicGroups& groups_;
  const CatalogueImage& image_;
  std::vector<std::optional<Distance>> measured_;  // by place in groups()
};

// How far the geographic system of each projected record lies from the file's, measured
// once per geographic system however many projected records stand on it.
class GeographicDistances {
 public:
  GeographicDistances(const GeoCoorSys& g, const FileGeographic& file)
      : g_(g),
        file_(file),
        image_(PrjBase::getInstance().GetContents().image),
        groups_(g),
        measured_(image_.geographic.size) {}

  // The distance of the geographic part of a projected row: none when it is of a class of
  // the file's matches.
  Distance of(const image::Projected& system) { return ofGeographicRow(system.geographicRow); }
  // The fewest fields in which the geographic part of any catalogue system can differ from
  // the file's: none when the file's matches some; else its datum, and its spheroid too when
  // no catalogue spheroid agrees with the file's and the file's datum name finds no datum.
  std::size_t fewestDifferences() const {
    if (!file_.matches.empty()) return 0;
    if (!file_.datums.empty()) return 1;
    return groups_.groups().mayAgree(g_.getEquatorialRadius()).empty() ? 2 : 1;
  }
  // The same, by the row of the geographic system in the image's geographic table.
  Distance ofGeographicRow(uint32_t geographicRow) {
    std::optional<Distance>& measured = measured_[geographicRow];
    if (!measured) measured = measure(geographicRow);
    return *measured;
  }

 private:
  Distance measure(uint32_t geographicRow) {
    const image::Geographic& base = image_.geographic[geographicRow];
    if (file_.ofClass(base)) return Distance{};
    // Off the file's datums a system lies as far as its group; the few on them are measured
    // each.
    if (!file_.onDatum(base.datumCode) && !base.alias)
      return groups_.of(groups_.groups().groupOf(geographicRow));
    return geographicDistance(base, g_, file_, nullptr);
  }

  const GeoCoorSys& g_;
  const FileGeographic& file_;
  const CatalogueImage& image_;
  GroupDistances groups_;
  std::vector<std::optional<Distance>> measured_;  // by row of the image's geographic table
};

// What differs between a catalogue projected row and the objects, given how far its
// geographic system lies; with differs null, only the distance is measured. With beyond set,
// the measure stops once the distance lies beyond it (every field only adds), and what it
// returns then is only known to lie beyond.
Distance projectedDistance(const image::Projected& system, Distance geographicPart,
                           const tagPrjTypeTable* type,
                           const std::optional<TypeAgreement>& agreement,
                           const FileGeographic& file, const GeoCoorSys& g, const PrjCoorSys& p,
                           std::vector<Difference>* differs, const Distance* beyond = nullptr) {
  Distance distance = geographicPart;
  if (differs != nullptr) {
    const image::Geographic& base =
        PrjBase::getInstance().GetContents().image.geographic[system.geographicRow];
    if (!file.ofClass(base)) geographicDistance(base, g, file, differs);
  }
  if (!agree(system.unit, p.getUnit())) {
    ++distance.differences;
    distance.bounds += relativeBoundsApart(system.unit, p.getUnit());
    if (differs) differs->push_back({"linear UNIT", text(p.getUnit()), text(system.unit)});
  }
  if (beyond != nullptr && *beyond < distance) return distance;
  const std::vector<double>& values = p.getParameters();
  // A conic's parallels agree as a pair, and written the other way round compare each with
  // the other; for every other type the values compare one by one, as below.
  const bool conic = agreement && agreement->firstParallel >= 0 && agreement->secondParallel >= 0;
  if (conic && parametersAgree(*agreement, system.parameter, values.data(), system.unit))
    return distance;
  const bool exchanged =
      conic && parallelsExchanged(*agreement, values.data(), system.parameter, system.unit);
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::size_t j = i;
    if (exchanged && static_cast<int>(i) == agreement->firstParallel)
      j = static_cast<std::size_t>(agreement->secondParallel);
    else if (exchanged && static_cast<int>(i) == agreement->secondParallel)
      j = static_cast<std::size_t>(agreement->firstParallel);
    double held = system.parameter[j];
    double own = values[i];
    if (agreement && j == i && static_cast<int>(i) < agreement->count) {
      // The two names of a centre compare as one value, at the first of them.
      const ComparedValues compared =
          comparedValues(*agreement, static_cast<int>(i), system.parameter, values.data());
      if (!compared.compared) continue;
      held = compared.a;
      own = compared.b;
    }
    const bool differ = agreement
                            ? valueDiffers(*agreement, static_cast<int>(i), held, own, system.unit)
                            : !agree(held, own);
    if (!differ) continue;
    ++distance.differences;
    distance.bounds += agreement ? boundsApart(agreement->kind[i], held, own, system.unit)
                                 : relativeBoundsApart(held, own);
    if (differs) {
      const std::string name = type != nullptr && static_cast<int>(i) < type->parameterCount
                                   ? std::string(type->parameterName[i].View())
                                   : "parameter " + std::to_string(i + 1);
      differs->push_back({name, text(own), text(held)});
    }
    if (beyond != nullptr && *beyond < distance) return distance;
  }
  return distance;
}

// The distance of catalogue projected rows from the file's projected part, for the scan of
// every row of a type: what projectedDistance measures, summed in the same order to the same
// bits, with the file's values read once.
class ProjectedScan {
 public:
  ProjectedScan(const std::optional<TypeAgreement>& agreement, const PrjCoorSys& p)
      : agreement_(agreement),
        values_(p.getParameters().data()),
        count_(p.getParameters().size()),
        unit_(p.getUnit()),
        conic_(agreement && agreement->firstParallel >= 0 && agreement->secondParallel >= 0) {}

  // The distance of system, given its geographic part, once it lies beyond beyond (when not
  // null) only known to lie beyond.
  Distance measure(const image::Projected& system, Distance distance,
                   const Distance* beyond) const {
    if (!agree(system.unit, unit_)) {
      ++distance.differences;
      distance.bounds += relativeBoundsApart(system.unit, unit_);
    }
    if (beyond != nullptr && *beyond < distance) return distance;
    // A conic whose parallels compare better crosswise has each set against the other's
    // value. One whose values all agree, either way round, adds nothing below.
    std::size_t first = count_;
    std::size_t second = count_;
    if (conic_ && parallelsExchanged(*agreement_, values_, system.parameter, system.unit)) {
      first = static_cast<std::size_t>(agreement_->firstParallel);
      second = static_cast<std::size_t>(agreement_->secondParallel);
    }
    for (std::size_t i = 0; i < count_; ++i) {
      const double held = system.parameter[i == first ? second : i == second ? first : i];
      if (agreement_) {
        const ParameterKind kind = agreement_->kind[i];
        const ComparedValues compared =
            i == first || i == second || static_cast<int>(i) >= agreement_->count
                ? ComparedValues{true, held, values_[i]}
                : comparedValues(*agreement_, static_cast<int>(i), system.parameter, values_);
        if (!compared.compared || parameterValuesAgree(kind, compared.a, compared.b, system.unit))
          continue;
        ++distance.differences;
        distance.bounds += boundsApart(kind, compared.a, compared.b, system.unit);
      } else {
        if (agree(held, values_[i])) continue;
        ++distance.differences;
        distance.bounds += relativeBoundsApart(held, values_[i]);
      }
      if (beyond != nullptr && *beyond < distance) return distance;
    }
    return distance;
  }

 private:
  const std::optional<TypeAgreement>& agreement_;
  const double* values_;
  std::size_t count_;
  double unit_;
  bool conic_;
};

// The nearest kMostCandidates systems, one per code, nearest first; ties go to the found
// code, then to the systems the file's names name (see FileNames) the more fields name them,
// then keep catalogue order (the order of offering, unless given). A bounded selection: a
// system that cannot enter costs one comparison.
template <class Record>
class Nearest {
 public:
  struct Ranked {
    Distance distance;
    bool notFound;      // not the found code
    int unnamed;        // less the number of the file's fields that name it
    std::size_t order;  // among equals
    const Record* record;
    uint8_t namedBy;  // NamingField bits
  };

  // With names, the systems they name rank first among equals.
  explicit Nearest(int32_t found, const FileNames* names = nullptr)
      : found_(found), names_(names) {}

  // Whether a system at least this far could still enter.
  bool mayEnter(const Distance& atLeast) const {
    return chosen_.size() < kMostCandidates || !(chosen_.back().distance < atLeast);
  }
  // The distance beyond which no system can enter any more, or null while there is room.
  const Distance* entryBound() const {
    return chosen_.size() < kMostCandidates ? nullptr : &chosen_.back().distance;
  }

  // Offers a system; its place among equals is order, else the order of offering.
  void offer(const Distance& distance, const Record& record) { offer(distance, record, offered_); }
  void offer(const Distance& distance, const Record& record, std::size_t order) {
    ++offered_;
    const uint8_t namedBy = names_ != nullptr ? names_->naming(record) : 0;
    const Ranked r{distance, record.code != found_, -FileNames::weight(namedBy), order, &record,
                   namedBy};
    const auto same = std::find_if(chosen_.begin(), chosen_.end(),
                                   [&](const Ranked& c) { return c.record->code == record.code; });
    if (same != chosen_.end()) {
      if (!before(r, *same)) return;
      chosen_.erase(same);
    } else if (chosen_.size() == kMostCandidates) {
      if (!before(r, chosen_.back())) return;
      chosen_.pop_back();
    }
    chosen_.insert(std::upper_bound(chosen_.begin(), chosen_.end(), r, before), r);
  }

  const std::vector<Ranked>& chosen() const { return chosen_; }

 private:
  static bool before(const Ranked& a, const Ranked& b) {
    if (a.distance < b.distance) return true;
    if (b.distance < a.distance) return false;
    if (a.notFound != b.notFound) return !a.notFound;
    if (a.unnamed != b.unnamed) return a.unnamed < b.unnamed;
    return a.order < b.order;
  }

  int32_t found_;
  const FileNames* names_;
  std::size_t offered_ = 0;
  std::vector<Ranked> chosen_;  // nearest first, distinct codes
};

// The nearest catalogue projected rows of the file's projection type, when none matches.
// Each row is measured at most once, and one whose geographic part alone lies beyond the
// nearest found so far is passed over. Most rows are never read:
//
// A row that can still enter differs in at most as many fields as the fifth nearest, its
// geographic part counted; so it differs in at most that many of its values, less its
// geographic part's, and agrees in one of any that many values and one more. The file's
// values are taken in the order of how few rows agree in each, and the rows agreeing in each
// are found by the image's index of values. A row reached through the j-th value taken (from
// 0) is measured only when it may still differ in j values or more, since otherwise it
// agrees in one taken before and was reached there. Only a row that may differ in as many
// values as were taken must be looked for among all.
class NearestProjected {
 public:
  NearestProjected(const std::optional<TypeAgreement>& agreement, const FileGeographic& file,
                   GeographicDistances& geographicPart, const PrjCoorSys& p, const FileNames* names)
      : image_(PrjBase::getInstance().GetContents().image),
        file_(file),
        geographicPart_(geographicPart),
        scan_(agreement, p),
        type_(p.getProjectionType()),
        values_(p.getParameters()),
        unit_(p.getUnit()),
        nearest_(p.getTavrixCode(), names),
        measured_(image_.projected.size),
        fewestGeographic_(geographicPart.fewestDifferences()) {
    if (agreement) takeValues(*agreement);
  }

  void run() {
    walkTakenValues();
    walkTheRest();
  }

  const std::vector<Nearest<image::Projected>::Ranked>& chosen() const { return nearest_.chosen(); }

 private:
  // The rows that may agree in one value of the file.
  struct Taken {
    std::vector<RowsByValue> near;
    std::size_t rows = 0;  // in near
  };

  void takeValues(const TypeAgreement& agreement) {
    const int first = agreement.firstParallel;
    const int second = agreement.secondParallel;
    const bool conic = first >= 0 && second >= 0;
    for (int i = 0; i < agreement.count && static_cast<std::size_t>(i) < values_.size(); ++i) {
      // A centre's value may stand under either of its names: a row that agrees in it need
      // not be near the file's value at this position, so the index cannot find it.
      if (agreement.otherName[i] >= 0) continue;
      const double value = values_[static_cast<std::size_t>(i)];
      Taken t;
      rowsNear(image_, type_, i, value, agreement.kind[i], t.near);
      // A conic's parallel is set against either of the row's, whichever way round they
      // compare better: a row that agrees with neither differs in it both ways.
      if (conic && (i == first || i == second)) {
        std::vector<RowsByValue> other;
        rowsNear(image_, type_, i == first ? second : first, value, agreement.kind[i], other);
        t.near.insert(t.near.end(), other.begin(), other.end());
      }
      for (const RowsByValue& run : t.near) t.rows += run.size;
      taken_.push_back(std::move(t));
    }
    std::stable_sort(taken_.begin(), taken_.end(),
                     [](const Taken& a, const Taken& b) { return a.rows < b.rows; });
  }

  // How many values a row of this geographic part may still differ in, or null while fewer
  // than the nearest are known.
  std::optional<std::size_t> valuesMayDiffer(const Distance& base) const {
    const Distance* bound = nearest_.entryBound();
    if (bound == nullptr) return std::nullopt;
    return bound->differences > base.differences ? bound->differences - base.differences : 0;
  }

  // Measures a row, once however often it is reached, and offers it when it may enter. A row
  // first reached through the j-th value taken differs in the j values taken before it, and
  // in its unit when that differs: one that cannot enter so is passed over for good, since
  // the nearest only come nearer and a later value taken would count more.
  void consider(uint32_t row, std::size_t j) {
    if (measured_[row]) return;
    measured_[row] = true;
    const image::Projected& system = image_.projected[row];
    if (static_cast<std::size_t>(system.parameterCount) != values_.size()) return;
    const Distance base = geographicPart_.of(system);
    if (!nearest_.mayEnter(base)) return;
    if (const Distance* bound = nearest_.entryBound();
        bound && bound->differences < base.differences + j + (agree(system.unit, unit_) ? 0 : 1))
      return;
    const Distance d = scan_.measure(system, base, nearest_.entryBound());
    if (nearest_.mayEnter(d)) nearest_.offer(d, system, row);
  }

  void walkTakenValues() {
    for (std::size_t j = 0; j < taken_.size(); ++j) {
      // A row reached here differs in the j values taken before, and its geographic part in
      // at least the fewest fields of any.
      if (const Distance* bound = nearest_.entryBound();
          bound && bound->differences < j + fewestGeographic_)
        return;
      for (const RowsByValue& run : taken_[j].near) {
        for (const auto& at : run) {
          const auto mayDiffer = valuesMayDiffer(geographicPart_.ofGeographicRow(at.geographicRow));
          if (!mayDiffer || *mayDiffer >= j) consider(at.row, j);
        }
      }
    }
  }

  // The rows that may differ in every value taken: all of them while fewer than the nearest
  // are known. The file's own definition classes first, since their rows lie nearest.
  void walkTheRest() {
    if (const Distance* bound = nearest_.entryBound();
        bound && bound->differences < taken_.size() + fewestGeographic_)
      return;
    for (const bool ofFileClass : {true, false}) {
      for (const image::Bucket& bucket : image_.buckets) {
        if (image::typeOfBucket(bucket.key) != type_) continue;
        const int32_t definitionClass = static_cast<int32_t>(bucket.key >> 32);
        if ((std::find(file_.classes.begin(), file_.classes.end(), definitionClass) !=
             file_.classes.end()) != ofFileClass)
          continue;
        for (uint32_t i = 0; i < bucket.count; ++i) {
          const uint32_t row = image_.bucketRows[bucket.first + i].row;
          const auto mayDiffer = valuesMayDiffer(geographicPart_.of(image_.projected[row]));
          if (!mayDiffer || *mayDiffer >= taken_.size()) consider(row, taken_.size());
        }
      }
    }
  }

  const CatalogueImage& image_;
  const FileGeographic& file_;
  GeographicDistances& geographicPart_;
  const ProjectedScan scan_;
  int32_t type_;
  const std::vector<double>& values_;
  double unit_;  // metres per unit, the file's
  Nearest<image::Projected> nearest_;
  std::vector<Taken> taken_;      // one for each value of the file, the fewest rows first
  std::vector<bool> measured_;    // by row of the image's projected table
  std::size_t fewestGeographic_;  // fields, at least, in which any row's geographic part differs
};

std::string whyGeographicHasNoCode(const GeoCoorSys& g, const FileGeographic& file) {
  if (file.datums.empty())
    return "the GEOGCS " + text(g.getGeoCoorSysName()) +
           " was not found by name and its datum name " + text(g.getDatumName()) +
           " is not in the catalogue, so nothing can be identified";
  return "no catalogue system on the datum " + text(g.getDatumName()) +
         " has this prime meridian and angular unit";
}

// The nearest geographic systems of a file whose geographic part matches none, offered to
// nearest by their rows in the image, so that ties keep catalogue order. The systems on the
// file's datums are measured each; every other system lies as far as its group, and a group
// whose spheroid differs lies at least two fields away (its datum and spheroid): such groups
// are measured only when the nearest found so far leave room that far out.
void offerNearestGeographic(const GeoCoorSys& g, const FileGeographic& file,
                            Nearest<image::Geographic>& nearest) {
  const CatalogueContents& contents = PrjBase::getInstance().GetContents();
  const CatalogueImage& image = contents.image;
  for (const int32_t datum : file.datums) {
    for (const auto on : contents.geographicOfDatum(datum)) {
      const image::Geographic& system = image.geographic[on.row];
      if (!system.alias)
        nearest.offer(geographicDistance(system, g, file, nullptr), system, on.row);
    }
  }
  GroupDistances distances(g);
  const std::vector<GeographicGroup>& groups = distances.groups().groups();
  std::vector<bool> offered(groups.size());
  const auto offerGroup = [&](uint32_t place) {
    offered[place] = true;
    const Distance d = distances.of(place);
    if (!nearest.mayEnter(d)) return;
    for (const uint32_t row : distances.groups().rowsOf(groups[place])) {
      const image::Geographic& system = image.geographic[row];
      if (!file.onDatum(system.datumCode)) nearest.offer(d, system, row);
    }
  };
  for (const uint32_t place : distances.groups().mayAgree(g.getEquatorialRadius()))
    offerGroup(place);
  if (!nearest.mayEnter(Distance{2, 0.0})) return;
  for (uint32_t place = 0; place < groups.size(); ++place)
    if (!offered[place]) offerGroup(place);
}

// Why a candidate on another datum than the file's ranks before others as near: the file's
// names name it, as its nearest line says. Empty for one the names do not name, and for one
// on the file's datum, which its definition places.
std::string namedReason(const FileNames& names, uint8_t namedBy,
                        const std::vector<Difference>& differs) {
  const bool otherDatum = std::any_of(differs.begin(), differs.end(),
                                      [](const Difference& d) { return d.field == "DATUM"; });
  if (namedBy == 0 || !otherDatum) return {};
  const bool sameSpheroid = std::none_of(differs.begin(), differs.end(),
                                         [](const Difference& d) { return d.field == "SPHEROID"; });
  return std::string(sameSpheroid ? "same spheroid and " : "") + "named by the file's " +
         names.describe(namedBy);
}

Identification identifyGeographic(const GeoCoorSys& g, int32_t code) {
  Identification result;
  const int32_t found = code;
  const CatalogueImage& image = PrjBase::getInstance().GetContents().image;
  const FileGeographic file(g);
  // The names count where the file's datum name finds no catalogue datum: they may still
  // say which of the datums as near the file means.
  std::optional<FileNames> names;
  if (found == TavrixCode::Undefined && file.datums.empty()) names.emplace(g);
  Nearest<image::Geographic> nearest(found, names ? &*names : nullptr);
  if (found != TavrixCode::Undefined) {
    // Systems of the found one's definition are on the datums the file may be on.
    std::vector<std::size_t> positions;
    for (const int32_t datum : file.datums)
      for (const auto on : PrjBase::getInstance().GetContents().geographicOfDatum(datum))
        positions.push_back(on.row);
    std::sort(positions.begin(), positions.end());
    for (const std::size_t at : positions) {
      const image::Geographic& system = image.geographic[at];
      if (system.alias) continue;
      const Distance d = geographicDistance(system, g, file, nullptr);
      if (d.differences == 0) nearest.offer(d, system);
    }
  } else {
    // The nearest of no matching system may be anywhere.
    offerNearestGeographic(g, file, nearest);
    result.whyNoCode = whyGeographicHasNoCode(g, file);
  }
  const auto& chosen = nearest.chosen();
  if (found != TavrixCode::Undefined && chosen.size() < 2) return result;
  for (const auto& r : chosen) {
    Candidate c = candidateOf(r.record->code, image.text(r.record->name), false);
    geographicDistance(*r.record, g, file, &c.differs);
    if (names) c.namedBecause = namedReason(*names, r.namedBy, c.differs);
    result.candidates.push_back(std::move(c));
  }
  return result;
}

// Why a converted projected system got no code, when its geographic part matched.
std::string whyProjectedHasNoCode(const FileGeographic& file, const PrjCoorSys& p) {
  // One system of each definition class the file's geographic part may be.
  std::string on;
  for (const tagGeoCoorSysTable* system : file.representatives) {
    const Candidate candidate = candidateOf(system->code, {}, false);
    on += (on.empty() ? "the GEOGCS " : " or ") + text(system->name) + " (" +
          codeText(candidate.authority, candidate.code) + ")";
  }
  return "no catalogue system on " + on + " with projection type " +
         std::to_string(p.getProjectionType()) + " has this linear unit and these parameters";
}

Identification identifyProjected(const GeoCoorSys& g, const PrjCoorSys& p) {
  Identification result;
  const PrjBase& catalogue = PrjBase::getInstance();
  const CatalogueContents& contents = catalogue.GetContents();
  const int32_t found = p.getTavrixCode();
  // A system found alone is compared with nothing: the lookup's answer says so, and nothing
  // else need be looked at.
  if (found != TavrixCode::Undefined && projectedMatches(p, g).size() < 2) return result;
  const tagPrjTypeTable* type = catalogue.getPrjTypeByCode(p.getProjectionType());
  const auto agreementOfType = [&] {
    return type != nullptr ? std::optional<TypeAgreement>(contents.agreementOf(*type))
                           : std::nullopt;
  };
  if (found != TavrixCode::Undefined) {
    // Systems of the found one's definition are among those the lookup looked at; the same
    // definition is the lookup's match. Only when there are several is the file's
    // geographic part looked at.
    Nearest<image::Projected> nearest(found);
    for (const image::Projected* system : projectedMatches(p, g))
      nearest.offer(Distance{}, *system);
    if (nearest.chosen().size() < 2) return result;
    const FileGeographic file(g);
    const std::optional<TypeAgreement> agreement = agreementOfType();
    for (const auto& r : nearest.chosen()) {
      Candidate c = candidateOf(r.record->code, contents.image.text(r.record->name), true);
      projectedDistance(*r.record, Distance{}, type, agreement, file, g, p, &c.differs);
      result.candidates.push_back(std::move(c));
    }
    return result;
  }
  // The nearest of no matching system may be on any geographic system, but is of the file's
  // projection type.
  const FileGeographic file(g);
  const std::optional<TypeAgreement> agreement = agreementOfType();
  const CatalogueImage& image = contents.image;
  GeographicDistances geographicPart(g, file);
  std::optional<FileNames> names;
  if (file.datums.empty()) names.emplace(g);
  NearestProjected search(agreement, file, geographicPart, p, names ? &*names : nullptr);
  search.run();
  result.whyNoCode = file.matches.empty() ? "the geographic part is not identified: " +
                                                whyGeographicHasNoCode(g, file)
                                          : whyProjectedHasNoCode(file, p);
  for (const auto& r : search.chosen()) {
    Candidate c = candidateOf(r.record->code, image.text(r.record->name), true);
    projectedDistance(*r.record, geographicPart.of(*r.record), type, agreement, file, g, p,
                      &c.differs);
    if (names) c.namedBecause = namedReason(*names, r.namedBy, c.differs);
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
  if (!candidate.namedBecause.empty()) out += "; " + candidate.namedBecause;
  return out;
}

}  // namespace hostref
