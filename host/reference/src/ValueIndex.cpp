#include "ValueIndex.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace hostref {
namespace {

// Rows walked one by one past the first near a value before the rest are searched.
constexpr int kWalkBeforeSearch = 8;

}  // namespace

void rowsNear(const CatalogueImage& image, int32_t type, int32_t position, double value,
              ParameterKind kind, std::vector<RowsByValue>& near) {
  near.clear();
  if (!std::isfinite(value)) return;
  const auto key = [](const image::ValueRun& run) {
    return std::make_pair(run.type, run.position);
  };
  const std::pair<int32_t, int32_t> wanted{type, position};
  const image::ValueRun* run =
      std::lower_bound(image.valueRuns.begin(), image.valueRuns.end(), wanted,
                       [&](const image::ValueRun& r, const auto& w) { return key(r) < w; });
  for (; run != image.valueRuns.end() && key(*run) == wanted; ++run) {
    // Agreeing values lie within the bound of each other, once scaled to metres when linear.
    // The reach is widened well beyond the rounding of that comparison: a row it lets in
    // needlessly is only measured and found to differ.
    const double bound = boundOf(kind) / (kind == ParameterKind::Linear ? run->unit : 1.0);
    const double reach = bound * (1.0 + 1e-6) + std::fabs(value) * 1e-12;
    const image::ValueKey* first = image.valueKeys.begin() + run->first;
    const image::ValueKey* last = first + run->count;
    const image::ValueKey* from = std::partition_point(
        first, last, [&](const image::ValueKey& at) { return at.value < value - reach; });
    // The rows near a value are mostly few: walk to the end of them, and search only when
    // they are many.
    const auto notBeyond = [&](const image::ValueKey& at) { return at.value <= value + reach; };
    const image::ValueKey* walked = from + std::min<std::ptrdiff_t>(kWalkBeforeSearch, last - from);
    const image::ValueKey* to = std::find_if_not(from, walked, notBeyond);
    if (to == walked && to != last) to = std::partition_point(to, last, notBeyond);
    const auto at = static_cast<std::size_t>(from - image.valueKeys.begin());
    if (from != to)
      near.push_back({image.valueRows.begin() + at, static_cast<std::size_t>(to - from)});
  }
}

}  // namespace hostref
