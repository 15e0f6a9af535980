#include "DataCheck.h"

#include <algorithm>
#include <cmath>

#include "Conversion.h"
#include "Inputs.h"
#include "ReportParts.h"
#include "SystemAreas.h"
#include "host/PrjBase.h"
#include "hostref/Catalogue.h"
#include "prjcommon/NumberText.h"

namespace prjimport {
namespace {

constexpr double kFoot = 0.3048;  // metres: the international foot; the US survey foot is
                                  // within the margin of it

// "EPSG:32632 (WGS 84 / UTM zone 32N)", or the catalogue code alone without an about record.
std::string systemText(int32_t code, bool projected) {
  const hostref::SystemInfo* info = infoOf(code, projected);
  if (info == nullptr) return "catalogue system " + std::to_string(code);
  return hostref::codeText(info->authority, info->authorityCode) + " (" + info->name + ")";
}

std::string areaNameOf(int32_t code, bool projected) {
  const hostref::SystemInfo* info = infoOf(code, projected);
  return info != nullptr && info->area ? info->area->name : std::string();
}

Box scaled(const Box& b, double factor) {
  return {b.xmin * factor, b.ymin * factor, b.xmax * factor, b.ymax * factor};
}

Box shifted(const Box& b, double dx) { return {b.xmin + dx, b.ymin, b.xmax + dx, b.ymax}; }

bool looksLikeDegrees(const Box& b) {
  return b.xmin >= -180.0 && b.xmax <= 360.0 && b.ymin >= -90.0 && b.ymax <= 90.0;
}

// A distance for people: kilometres, degrees.
std::string metresText(double metres) {
  const double km = metres / 1000.0;
  return prjcommon::numberText(km >= 10.0 ? std::round(km) : std::round(km * 10.0) / 10.0) + " km";
}

std::string degreesText(double degrees) {
  return prjcommon::numberText(std::round(degrees * 100.0) / 100.0) + "\xB0";  // Latin-1, as names
}

// The sides of an area's box the data reaches past, as words: "350 km west of it" when it
// lies wholly beyond a side, "reaching 120 km past its west side" when it only reaches past.
struct Sides {
  std::vector<std::string> words;
  void add(double beyond, double gap, const char* side, const SystemArea& area) {
    if (beyond <= 0) return;
    const auto text = [&](double v) {
      return area.projected ? metresText(v * area.unit) : degreesText(v * area.unit);
    };
    words.push_back(gap > 0 ? text(gap) + " " + side + " of it"
                            : "reaching " + text(beyond) + " past its " + side + " side");
  }
  std::string joined() const {
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i)
      out += (i == 0 ? "" : i + 1 == words.size() ? " and " : ", ") + words[i];
    return out;
  }
};

// Where data lies against the area's box, if the system is right.
std::string whereText(const SystemArea& area, Box data) {
  if (area.turn != 0) {
    // The turn that brings the data nearest the area.
    double bestShift = 0, bestDistance = 0;
    for (const double shift : {0.0, area.turn, -area.turn}) {
      const double middle = (data.xmin + data.xmax) / 2 + shift;
      const double distance = std::fabs(middle - (area.own.xmin + area.own.xmax) / 2);
      if (shift == 0.0 || distance < bestDistance) bestShift = shift, bestDistance = distance;
    }
    data = shifted(data, bestShift);
  }
  const Box& own = area.own;
  Sides sides;
  sides.add(own.xmin - data.xmin, own.xmin - data.xmax, "west", area);
  sides.add(data.xmax - own.xmax, data.xmin - own.xmax, "east", area);
  sides.add(own.ymin - data.ymin, own.ymin - data.ymax, "south", area);
  sides.add(data.ymax - own.ymax, data.ymin - own.ymax, "north", area);
  return sides.words.empty() ? "it lies at the edge of that area" : "it lies " + sides.joined();
}

std::string unitNameOf(int32_t code) {
  const tagPrjCoorSysTable* record = PrjBase::getInstance().GetContents().projected.byCode(code);
  return record != nullptr ? std::string(record->unitName.View()) : std::string("linear unit");
}

// The catalogue code of a system an identification names by its authority's code.
std::optional<int32_t> catalogueCodeOf(const hostref::Candidate& c, bool projected) {
  const hostref::CatalogueImage& image = PrjBase::getInstance().GetContents().image;
  const bool esri = c.authority == "ESRI";
  for (const hostref::image::About& a : image.abouts)
    if (a.projected == projected && a.esri == esri && a.authorityCode == c.code) return a.code;
  if (!esri && infoOf(c.code, projected) != nullptr) return c.code;
  return std::nullopt;
}

// Puts first, of the systems of the same definition, the one whose area of use holds the
// data (the smallest area of those that do), and says why when that changes the first.
void preferHolding(Conversion& conversion, DataCheck& data, bool projected) {
  std::vector<hostref::Candidate>& same = conversion.identification.candidates;
  if (!conversion.identification.whyNoCode.empty() || same.size() < 2) return;
  struct Ranked {
    bool holds;
    double ground;
  };
  std::vector<Ranked> ranks;
  for (const hostref::Candidate& c : same) {
    const auto code = catalogueCodeOf(c, projected);
    const auto area = code ? systemArea(*code, projected) : std::nullopt;
    const bool holds = area && holdsData(*area, *data.header.box);
    ranks.push_back({holds, holds ? groundArea(*area) : 0.0});
  }
  std::vector<std::size_t> order(same.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (ranks[a].holds != ranks[b].holds) return ranks[a].holds;
    return ranks[a].holds && ranks[a].ground < ranks[b].ground;
  });
  if (order.front() == 0) return;
  std::vector<hostref::Candidate> sorted;
  sorted.reserve(order.size());
  for (const std::size_t i : order) sorted.push_back(same[i]);
  same = std::move(sorted);
  const std::string first = hostref::codeText(same.front().authority, same.front().code);
  data.firstBecause =
      first + " comes first of the systems of the same definition: " +
      (ranks[0].holds ? "of those whose area of use holds the data, its area is the smallest"
                      : "its area of use holds the data, and the first one's does not");
  if (data.warning && !ranks[0].holds)
    *data.warning += "; " + first + ", of the same definition, holds it";
}

}  // namespace

std::optional<std::string> misfitOf(const Box& data, int32_t code, bool projected) {
  const std::optional<SystemArea> area = systemArea(code, projected);
  if (!area || holdsData(*area, data)) return std::nullopt;
  const std::string system = systemText(code, projected);
  if (projected) {
    if (looksLikeDegrees(data))
      return "the data's coordinates look like degrees of longitude and latitude, not the " +
             unitNameOf(code) + " of " + system +
             ": the data is likely in a geographic system, and the .prj is not its own";
    if (holdsData(*area, scaled(data, kFoot)))
      return "the data fits the area of use of " + system +
             " once multiplied by the foot's length (0.3048): its coordinates look like feet, "
             "while the .prj's unit is " +
             unitNameOf(code);
    if (holdsData(*area, scaled(data, 1.0 / kFoot)))
      return "the data fits the area of use of " + system +
             " once divided by the foot's length (0.3048): its coordinates look like metres, "
             "while the .prj's unit is " +
             unitNameOf(code);
  } else if (const Box degrees = scaled(data, area->unit);
             std::fabs(degrees.ymin) > 91.0 || std::fabs(degrees.ymax) > 91.0 ||
             std::fabs(degrees.xmin) > 361.0 || std::fabs(degrees.xmax) > 361.0) {
    return "the data's coordinates are too large for degrees of longitude and latitude: the "
           "data looks projected (metres or feet), while the .prj gives a geographic system, " +
           system;
  }
  return "the data lies outside the area of use of " + system + " (" + areaNameOf(code, projected) +
         "): if the system is right, " + whereText(*area, data);
}

DataCheck dataWithoutProjection(std::string shapeFile, ShapeHeader header,
                                const std::optional<NearPoint>& near) {
  DataCheck data;
  data.file = std::move(shapeFile);
  data.header = std::move(header);
  if (data.header.box) {
    data.candidates = candidatesByExtent(*data.header.box, near);
  } else {
    data.note = data.header.note;
  }
  return data;
}

void checkData(Conversion& conversion, std::string shapeFile, ShapeHeader header,
               const std::optional<NearPoint>& near) {
  DataCheck& data = conversion.data.emplace();
  data.file = std::move(shapeFile);
  data.header = std::move(header);
  if (!data.header.box) {
    data.note = data.header.note;
    return;
  }
  const Conversion* answer = conversion.ok ? &conversion : conversion.rewritten.get();
  if (answer != nullptr && !answer->ok) answer = nullptr;
  const int32_t code =
      answer != nullptr ? answer->projected.getTavrixCode() : TavrixCode::Undefined;
  const bool projected = answer != nullptr && holdsProjectedSystem(answer->projected);
  if (code == TavrixCode::Undefined || infoOf(code, projected) == nullptr) {
    data.note =
        "the .prj gives no catalogue system; the candidates are the systems whose area "
        "of use holds the data";
    data.candidates = candidatesByExtent(*data.header.box, near);
    return;
  }
  if (!systemArea(code, projected)) {
    data.note = "the catalogue gives " + systemText(code, projected) +
                " no area of use in its own coordinates";
  } else {
    data.warning = misfitOf(*data.header.box, code, projected);
    data.fits = !data.warning;
  }
  if (answer == &conversion) preferHolding(conversion, data, projected);
}

void checkDataOf(Conversion& conversion, const Input& input, const std::optional<NearPoint>& near) {
  if (!input.shape.empty()) {
    std::optional<ShapeHeader> header = readShapeHeaderAt(input.shape);
    if (!header) return;
    if (!conversion.error) {
      checkData(conversion, input.shape, std::move(*header), near);
    } else if (input.error) {
      conversion.data = dataWithoutProjection(input.shape, std::move(*header), near);
    }
    return;
  }
  if (!input.shapeBeside || conversion.error) return;
  for (const std::string& path : shapePathsBeside(conversion.file)) {
    if (std::optional<ShapeHeader> header = readShapeHeaderAt(path)) {
      checkData(conversion, path, std::move(*header), near);
      return;
    }
  }
}

}  // namespace prjimport
