#include "ExtentCandidates.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <tuple>

#include "SystemAreas.h"
#include "host/PrjBase.h"
#include "hostref/Catalogue.h"

namespace prjimport {
namespace {

// A system with an area, with what ranks it.
struct Entry {
  SystemArea area;
  Box grown;
  double ground;
  bool deprecated;
  bool esri;
};

bool ranksBefore(const Entry& a, const Entry& b) {
  return std::make_tuple(a.ground, a.deprecated, a.esri, a.area.unheld, a.area.code,
                         a.area.projected) < std::make_tuple(b.ground, b.deprecated, b.esri,
                                                             b.area.unheld, b.area.code,
                                                             b.area.projected);
}

// The systems of one catalogue with areas: the projected ones by the west side of their grown
// box, so that a search reads only those whose side lies west of the data's; the geographic
// ones, few, whose boxes wrap, in any order.
struct AreaIndex {
  std::shared_ptr<const PrjBase::Contents> contents;  // kept, so its address is not reused
  std::vector<Entry> projected;
  std::vector<double> projectedWest;  // grown.xmin of each of projected
  std::vector<Entry> geographic;
};

void add(std::vector<Entry>& entries, int32_t code, bool projected,
         const hostref::CatalogueContents& contents) {
  const std::optional<SystemArea> area = systemArea(code, projected);
  if (!area) return;
  const auto standing = contents.projected.standing(code, projected);
  entries.push_back({*area, grownBox(*area), groundArea(*area), standing && standing->deprecated,
                     standing && standing->esri});
}

std::unique_ptr<AreaIndex> indexOf(std::shared_ptr<const PrjBase::Contents> contents) {
  auto index = std::make_unique<AreaIndex>();
  const hostref::CatalogueImage& image = contents->image;
  for (const hostref::image::Extent& e : image.extents)
    add(index->projected, e.code, true, *contents);
  for (uint32_t row = 0; row < image.unheld.size; ++row) {
    const std::optional<SystemArea> area = unheldArea(row);
    const hostref::image::Unheld& u = image.unheld[row];
    if (area)
      index->projected.push_back({*area, grownBox(*area), groundArea(*area), u.deprecated, u.esri});
  }
  std::sort(index->projected.begin(), index->projected.end(),
            [](const Entry& a, const Entry& b) { return a.grown.xmin < b.grown.xmin; });
  for (const Entry& e : index->projected) index->projectedWest.push_back(e.grown.xmin);
  for (const hostref::image::Geographic& g : image.geographic)
    if (!g.alias) add(index->geographic, g.code, false, *contents);
  index->contents = std::move(contents);
  return index;
}

// The index of the installed catalogue, made on the first search of each catalogue.
const AreaIndex& installedIndex() {
  static std::mutex mutex;
  static std::vector<std::unique_ptr<AreaIndex>> made;
  const std::lock_guard<std::mutex> lock(mutex);
  const std::shared_ptr<const PrjBase::Contents> contents = installedCatalogue();
  for (const auto& index : made)
    if (index->contents == contents) return *index;
  made.push_back(indexOf(contents));
  return *made.back();
}

// Keeps entry among the best, which hold at most kMostExtentCandidates in rank order.
void keep(std::vector<const Entry*>& best, const Entry& entry) {
  if (best.size() == kMostExtentCandidates && !ranksBefore(entry, *best.back())) return;
  const auto at =
      std::upper_bound(best.begin(), best.end(), &entry,
                       [](const Entry* a, const Entry* b) { return ranksBefore(*a, *b); });
  best.insert(at, &entry);
  if (best.size() > kMostExtentCandidates) best.pop_back();
}

}  // namespace

ExtentCandidates candidatesByExtent(const Box& data, const std::optional<NearPoint>& near) {
  const AreaIndex& index = installedIndex();
  ExtentCandidates found;
  std::vector<const Entry*> best;
  best.reserve(kMostExtentCandidates + 1);
  const auto consider = [&](const Entry& e) {
    if (!holdsData(e.area, data)) return;
    if (near && !holdsPoint(e.area, near->latitude, near->longitude)) return;
    ++found.held;
    keep(best, e);
  };
  const auto west =
      std::upper_bound(index.projectedWest.begin(), index.projectedWest.end(), data.xmin);
  const auto count = static_cast<std::size_t>(west - index.projectedWest.begin());
  for (std::size_t i = 0; i < count; ++i) {
    const Entry& e = index.projected[i];
    if (data.xmax <= e.grown.xmax && data.ymin >= e.grown.ymin && data.ymax <= e.grown.ymax)
      consider(e);
  }
  for (const Entry& e : index.geographic) consider(e);
  for (const Entry* e : best)
    found.best.push_back({e->area.code, e->area.projected, e->area.unheld});
  return found;
}

}  // namespace prjimport
