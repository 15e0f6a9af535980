#include "GeographicGroups.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>

#include "host/PrjBase.h"
#include "hostref/Agreement.h"

namespace hostref {
namespace {

uint64_t bitsOf(double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace

GeographicGroups::GeographicGroups(const CatalogueContents& contents) {
  const CatalogueImage& image = contents.image;
  using Key = std::tuple<bool, uint64_t, uint64_t, uint64_t, uint64_t>;
  std::map<Key, std::size_t> placeOf;
  for (uint32_t row = 0; row < image.geographic.size; ++row) {
    const image::Geographic& system = image.geographic[row];
    if (system.alias) continue;
    const image::Datum& datum = image.datums[system.datumRow];
    GeographicGroup group{datum.spheroidRow >= 0, 0.0, 0.0, system.primeMeridian,
                          system.unitAngle,       {}};
    if (group.hasSpheroid) {
      const image::Spheroid& spheroid =
          image.spheroids[static_cast<std::size_t>(datum.spheroidRow)];
      group.semiMajorAxis = spheroid.semiMajorAxis;
      group.inverseFlattening = spheroid.inverseFlattening;
    }
    const Key key{group.hasSpheroid, bitsOf(group.semiMajorAxis), bitsOf(group.inverseFlattening),
                  bitsOf(group.primeMeridian), bitsOf(group.unitAngle)};
    const auto [at, made] = placeOf.emplace(key, groups_.size());
    if (made) groups_.push_back(std::move(group));
    groups_[at->second].rows.push_back(row);
  }
  std::stable_sort(groups_.begin(), groups_.end(),
                   [](const GeographicGroup& a, const GeographicGroup& b) {
                     if (a.hasSpheroid != b.hasSpheroid) return !a.hasSpheroid;
                     return a.semiMajorAxis < b.semiMajorAxis;
                   });
  groupOfRow_.assign(image.geographic.size, UINT32_MAX);
  for (std::size_t place = 0; place < groups_.size(); ++place)
    for (const uint32_t row : groups_[place].rows) groupOfRow_[row] = static_cast<uint32_t>(place);
  withoutSpheroid_ = static_cast<uint32_t>(std::count_if(
      groups_.begin(), groups_.end(), [](const GeographicGroup& g) { return !g.hasSpheroid; }));
}

const GeographicGroups& GeographicGroups::installed() {
  // Catalogues are never freed, so an address names one for good.
  thread_local const CatalogueContents* madeOf = nullptr;
  thread_local std::unique_ptr<GeographicGroups> made;
  const CatalogueContents& contents = PrjBase::getInstance().GetContents();
  if (madeOf != &contents) {
    made = std::make_unique<GeographicGroups>(contents);
    madeOf = &contents;
  }
  return *made;
}

std::vector<uint32_t> GeographicGroups::mayAgree(double semiMajorAxis) const {
  std::vector<uint32_t> places;
  const auto size = static_cast<uint32_t>(groups_.size());
  if (!std::isfinite(semiMajorAxis)) {
    for (uint32_t i = 0; i < size; ++i) places.push_back(i);
    return places;
  }
  for (uint32_t i = 0; i < withoutSpheroid_; ++i) places.push_back(i);
  // Two axes that agree lie within the relative tolerance of the larger of them; the
  // search takes twice that about the axis, and the test below decides.
  const double margin = 2 * kRelativeTolerance * std::max(1.0, std::fabs(semiMajorAxis));
  const auto first = std::lower_bound(
      groups_.begin() + withoutSpheroid_, groups_.end(), semiMajorAxis - margin,
      [](const GeographicGroup& g, double axis) { return g.semiMajorAxis < axis; });
  for (auto at = first; at != groups_.end() && at->semiMajorAxis <= semiMajorAxis + margin; ++at)
    if (agree(at->semiMajorAxis, semiMajorAxis))
      places.push_back(static_cast<uint32_t>(at - groups_.begin()));
  return places;
}

}  // namespace hostref
