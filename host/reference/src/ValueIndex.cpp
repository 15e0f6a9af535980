#include "ValueIndex.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace hostref {
namespace {

// Rows walked one by one past the first near a value before the rest are searched.
constexpr int kWalkBeforeSearch = 8;

}  // namespace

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
    const auto* from = std::partition_point(
        first, last, [&](const image::ValueRow& at) { return at.value < value - reach; });
    // The rows near a value are mostly few: walk to the end of them, and search only when
    // they are many.
    const auto* to = from;
    for (int step = 0; step < kWalkBeforeSearch && to != last && to->value <= value + reach; ++step)
      ++to;
    if (to != last && to->value <= value + reach)
      to = std::partition_point(
          to, last, [&](const image::ValueRow& at) { return at.value <= value + reach; });
    if (from != to) near.push_back({from, static_cast<std::size_t>(to - from)});
  }
  return near;
}

}  // namespace hostref
