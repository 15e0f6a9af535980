#include "GeographicGroups.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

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
  // The numbers of each system, then its rows in the order of their numbers (and of the rows
  // among equal ones): each run of equal numbers is a group.
  struct Numbers {
    bool hasSpheroid;
    double semiMajorAxis, inverseFlattening, primeMeridian, unitAngle;
    uint64_t bits[4];  // of the four numbers, which tell groups apart
  };
  std::vector<Numbers> numbers(image.geographic.size);
  for (uint32_t row = 0; row < image.geographic.size; ++row) {
    const image::Geographic& system = image.geographic[row];
    if (system.alias) continue;
    const image::Datum& datum = image.datums[system.datumRow];
    Numbers& n = numbers[row];
    n = {datum.spheroidRow >= 0, 0.0, 0.0, system.primeMeridian, system.unitAngle, {}};
    if (n.hasSpheroid) {
      const image::Spheroid& spheroid =
          image.spheroids[static_cast<std::size_t>(datum.spheroidRow)];
      n.semiMajorAxis = spheroid.semiMajorAxis;
      n.inverseFlattening = spheroid.inverseFlattening;
    }
    n.bits[0] = bitsOf(n.semiMajorAxis);
    n.bits[1] = bitsOf(n.inverseFlattening);
    n.bits[2] = bitsOf(n.primeMeridian);
    n.bits[3] = bitsOf(n.unitAngle);
    rows_.push_back(row);
  }
  const auto same = [&](uint32_t a, uint32_t b) {
    const Numbers& x = numbers[a];
    const Numbers& y = numbers[b];
    return x.hasSpheroid == y.hasSpheroid && std::equal(x.bits, x.bits + 4, y.bits);
  };
  // Those without a spheroid first, then by semi-major axis.
  std::sort(rows_.begin(), rows_.end(), [&](uint32_t a, uint32_t b) {
    const Numbers& x = numbers[a];
    const Numbers& y = numbers[b];
    if (x.hasSpheroid != y.hasSpheroid) return !x.hasSpheroid;
    if (x.semiMajorAxis != y.semiMajorAxis) return x.semiMajorAxis < y.semiMajorAxis;
    const int order = std::memcmp(x.bits, y.bits, sizeof x.bits);
    return order != 0 ? order < 0 : a < b;
  });
  groupOfRow_.assign(image.geographic.size, UINT32_MAX);
  for (uint32_t i = 0; i < rows_.size(); ++i) {
    const uint32_t row = rows_[i];
    if (i == 0 || !same(row, rows_[i - 1])) {
      const Numbers& n = numbers[row];
      groups_.push_back({n.hasSpheroid, n.semiMajorAxis, n.inverseFlattening, n.primeMeridian,
                         n.unitAngle, i, 0});
    }
    ++groups_.back().count;
    groupOfRow_[row] = static_cast<uint32_t>(groups_.size() - 1);
  }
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
