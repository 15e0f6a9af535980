/*
 * Looks up a system's area of use in the installed catalogue and tests boxes and points against
 * it. systemArea and unheldArea gather catalogue rows into one SystemArea, or give nothing when a
 * row or box they need is absent; the tests then work on that value alone. An area across the
 * antimeridian is unrolled so that its east exceeds its west, and the tests also try the data a
 * full turn either way.
 */
#include "SystemAreas.h"

#include <algorithm>
#include <cmath>

#include "host/PrjBase.h"
#include "hostref/Catalogue.h"

namespace prjimport {
namespace {

constexpr double kPi = 3.14159265358979323846;

const hostref::image::About* aboutRow(const hostref::CatalogueImage& image, int32_t code,
                                      bool projected) {
  const int64_t key = hostref::image::systemKeyOf(projected, code);
  // The search needs aboutKeys sorted by key, and abouts in the same order, since the position
  // found in one indexes the other.
  const auto* at = std::lower_bound(
      image.aboutKeys.begin(), image.aboutKeys.end(), key,
      [](const hostref::image::SystemKey& k, int64_t wanted) { return k.key < wanted; });
  // lower_bound stops at the first key not less than the wanted one, so a missing code lands on a
  // neighbour or the end.
  if (at == image.aboutKeys.end() || at->key != key) return nullptr;
  return &image.abouts[static_cast<std::size_t>(at - image.aboutKeys.begin())];
}

const hostref::image::Extent* extentRow(const hostref::CatalogueImage& image, int32_t code) {
  const auto* at = std::lower_bound(
      image.extents.begin(), image.extents.end(), code,
      [](const hostref::image::Extent& e, int32_t wanted) { return e.code < wanted; });
  return at == image.extents.end() || at->code != code ? nullptr : at;
}

const hostref::image::Projected* projectedRow(const hostref::CatalogueImage& image, int32_t code) {
  // projectedByCode holds row numbers ordered by the code of the row they point to, so the
  // comparison looks through to projected.
  const auto* at = std::lower_bound(
      image.projectedByCode.begin(), image.projectedByCode.end(), code,
      [&](const auto& r, int32_t wanted) { return image.projected[r.row].code < wanted; });
  if (at == image.projectedByCode.end() || image.projected[at->row].code != code) return nullptr;
  return &image.projected[at->row];
}

// The margin of one side of a box span wide, in a unit of unit metres or degrees.
double marginOf(double span, double unit, double least) {
  // least is in metres or degrees and is divided by unit to match span: with a foot of 0.3048 m,
  // 1000 m becomes about 3281 feet.
  return std::max(span * kMarginShare, least / unit);
}

bool within(double low, double high, double lowLimit, double highLimit) {
  return low >= lowLimit && high <= highLimit;
}

}  // namespace

std::optional<SystemArea> systemArea(int32_t code, bool projected) {
  const PrjBase::Contents& contents = PrjBase::getInstance().GetContents();
  const hostref::CatalogueImage& image = contents.image;
  const hostref::image::About* about = aboutRow(image, code, projected);
  if (about == nullptr || !about->hasArea) return std::nullopt;
  SystemArea area;
  area.code = code;
  area.projected = projected;
  area.south = about->south;
  area.west = about->west;
  area.north = about->north;
  area.east = about->east;
  if (projected) {
    const hostref::image::Extent* extent = extentRow(image, code);
    const hostref::image::Projected* record = projectedRow(image, code);
    if (extent == nullptr || record == nullptr) return std::nullopt;
    area.own = {extent->xmin, extent->ymin, extent->xmax, extent->ymax};
    area.unit = record->unit;
    return area;
  }
  const hostref::image::Geographic* record = contents.geographicRow(code);
  if (record == nullptr) return std::nullopt;
  // unitAngle is in radians; a unit of 0.9 degrees gives a turn of 400.
  area.unit = record->unitAngle * 180.0 / kPi;
  area.turn = 360.0 / area.unit;
  // West 170 and east -170 become 170 to 190, a width of 20 rather than -340.
  const double east = about->east < about->west ? about->east + 360.0 : about->east;
  // The prime meridian is subtracted after the division, so it counts in the system's own unit: 9
  // degrees west at 0.9 degrees a unit, with a meridian at 2.5, gives 7.5.
  area.own = {about->west / area.unit - record->primeMeridian, about->south / area.unit,
              east / area.unit - record->primeMeridian, about->north / area.unit};
  return area;
}

std::optional<SystemArea> unheldArea(uint32_t row) {
  const hostref::CatalogueImage& image = PrjBase::getInstance().GetContents().image;
  if (row >= image.unheld.size) return std::nullopt;
  const hostref::image::Unheld& u = image.unheld[row];
  if (!u.hasArea || !u.hasExtent) return std::nullopt;
  SystemArea area;
  // Here code is a table row, so it means something only together with the unheld flag.
  area.code = static_cast<int32_t>(row);
  area.projected = true;
  area.unheld = true;
  area.south = u.south;
  area.west = u.west;
  area.north = u.north;
  area.east = u.east;
  area.own = {u.xmin, u.ymin, u.xmax, u.ymax};
  area.unit = u.unit;
  return area;
}

Box grownBox(const SystemArea& area) {
  const double least = area.projected ? kLeastMarginMetres : kLeastMarginDegrees;
  const Box& b = area.own;
  const double dx = marginOf(b.xmax - b.xmin, area.unit, least);
  const double dy = marginOf(b.ymax - b.ymin, area.unit, least);
  return {b.xmin - dx, b.ymin - dy, b.xmax + dx, b.ymax + dy};
}

bool holdsData(const SystemArea& area, const Box& data) {
  const Box grown = grownBox(area);
  if (!within(data.ymin, data.ymax, grown.ymin, grown.ymax)) return false;
  // turn stays 0 for projected and unheld systems, whose x does not wrap.
  if (area.turn == 0) return within(data.xmin, data.xmax, grown.xmin, grown.xmax);
  // Data at -175 to -172 fits an area from 170 to 190 only once moved by 360, to 185 to 188.
  for (const double shift : {0.0, area.turn, -area.turn})
    if (within(data.xmin + shift, data.xmax + shift, grown.xmin, grown.xmax)) return true;
  return false;
}

// Works from the degree bounds, not from own, so the unit passed to marginOf is 1 and no prime
// meridian enters.
bool holdsPoint(const SystemArea& area, double latitude, double longitude) {
  const double east = area.east < area.west ? area.east + 360.0 : area.east;
  const double dy = marginOf(area.north - area.south, 1.0, kLeastMarginDegrees);
  const double dx = marginOf(east - area.west, 1.0, kLeastMarginDegrees);
  if (latitude < area.south - dy || latitude > area.north + dy) return false;
  for (const double shift : {0.0, 360.0, -360.0}) {
    const double x = longitude + shift;
    if (x >= area.west - dx && x <= east + dx) return true;
  }
  return false;
}

double groundArea(const SystemArea& area) {
  const double east = area.east < area.west ? area.east + 360.0 : area.east;
  const double radians = kPi / 180.0;
  // On a unit sphere a band's area is its width in radians times the difference of the sines of
  // its latitudes; the whole globe gives 2 pi times 2, or 4 pi.
  return (east - area.west) * radians *
         (std::sin(area.north * radians) - std::sin(area.south * radians));
}

}  // namespace prjimport
