#include "ValueIndex.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace hostref {

std::vector<RowsByValue> rowsNear(const CatalogueImage& image, int32_t type, int32_t position,
                                  double value, ParameterKind kind) {
  std::vector<RowsByValue> near;
  if (!std::isfinite(value)) return near;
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
    const auto* first = image.valueRows.begin() + run->first;
    const auto* last = first + run->count;
    const auto valueOf = [&](const image::RowAt<image::Projected, image::ByValue>& at) {
      return image.projected[at.row].parameter[position];
    };
    const auto* from = std::partition_point(
        first, last, [&](const auto& at) { return valueOf(at) < value - reach; });
    const auto* to = std::partition_point(
        from, last, [&](const auto& at) { return valueOf(at) <= value + reach; });
    if (from != to) near.push_back({from, static_cast<std::size_t>(to - from)});
  }
  return near;
}

}  // namespace hostref
