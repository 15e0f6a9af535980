// Time to find the candidates of a shapefile without a .prj against the whole embedded
// catalogue: for each projected system's area, the data box of its middle half, with and
// without a point of the data. Prints the first search (which makes the index) and the mean
// and slowest of the rest; no pass or fail of its own.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

#include "ExtentCandidates.h"
#include "host/PrjBase.h"
#include "hostref/Catalogue.h"

namespace {

using Clock = std::chrono::steady_clock;

double microseconds(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

}  // namespace

int main() {
  const hostref::CatalogueImage& image = PrjBase::getInstance().GetContents().image;
  struct Query {
    prjimport::Box box;
    prjimport::NearPoint near;
  };
  std::vector<Query> queries;
  for (const hostref::image::Extent& e : image.extents) {
    const double w = e.xmax - e.xmin, h = e.ymax - e.ymin;
    queries.push_back({{e.xmin + w / 4, e.ymin + h / 4, e.xmax - w / 4, e.ymax - h / 4}, {}});
  }
  // The point: the middle of each system's area of use in degrees.
  for (std::size_t i = 0; i < queries.size(); ++i) {
    const int64_t key = hostref::image::systemKeyOf(true, image.extents[i].code);
    for (std::size_t a = 0; a < image.abouts.size; ++a)
      if (image.aboutKeys[a].key == key)
        queries[i].near = {(image.abouts[a].south + image.abouts[a].north) / 2,
                           (image.abouts[a].west + image.abouts[a].east) / 2};
  }
  std::printf("%zu queries against %zu projected boxes and the geographic areas\n", queries.size(),
              image.extents.size);
  std::size_t held = 0;
  for (const bool withPoint : {false, true}) {
    double total = 0, slowest = 0, first = 0;
    for (std::size_t i = 0; i < queries.size(); ++i) {
      const std::optional<prjimport::NearPoint> near =
          withPoint ? std::optional<prjimport::NearPoint>(queries[i].near) : std::nullopt;
      const Clock::time_point start = Clock::now();
      held += prjimport::candidatesByExtent(queries[i].box, near).held;
      const double us = microseconds(Clock::now() - start);
      if (i == 0 && !withPoint) {
        first = us;
        continue;
      }
      total += us;
      slowest = std::max(slowest, us);
    }
    if (!withPoint) std::printf("first search, making the index: %.0f us\n", first);
    std::printf("%s: mean %.1f us, slowest %.1f us a search\n",
                withPoint ? "with --near" : "without --near",
                total / static_cast<double>(queries.size()), slowest);
  }
  std::printf("(%zu systems held in all)\n", held);
  return 0;
}
