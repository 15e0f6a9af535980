#include "DataCheck.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Conversion.h"
#include "Inputs.h"
#include "ReportParts.h"
#include "SystemAreas.h"
#include "UnheldReading.h"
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

// What a warning names of a system: its code and name, its area's name, its linear unit's.
struct Named {
  std::string system;
  std::string area;
  std::string unit;
};

// How data is off against area, of the system that names tells of, or none when it fits.
std::optional<std::string> misfitIn(const Box& data, const SystemArea& area, const Named& named) {
  if (holdsData(area, data)) return std::nullopt;
  const std::string& system = named.system;
  if (area.projected) {
    if (looksLikeDegrees(data))
      return "the data's coordinates look like degrees of longitude and latitude, not the " +
             named.unit + " of " + system +
             ": the data is likely in a geographic system, and the .prj is not its own";
    if (holdsData(area, scaled(data, kFoot)))
      return "the data fits the area of use of " + system +
             " once multiplied by the foot's length (0.3048): its coordinates look like feet, "
             "while the .prj's unit is " +
             named.unit;
    if (holdsData(area, scaled(data, 1.0 / kFoot)))
      return "the data fits the area of use of " + system +
             " once divided by the foot's length (0.3048): its coordinates look like metres, "
             "while the .prj's unit is " +
             named.unit;
  } else if (const Box degrees = scaled(data, area.unit);
             std::fabs(degrees.ymin) > 91.0 || std::fabs(degrees.ymax) > 91.0 ||
             std::fabs(degrees.xmin) > 361.0 || std::fabs(degrees.xmax) > 361.0) {
    return "the data's coordinates are too large for degrees of longitude and latitude: the "
           "data looks projected (metres or feet), while the .prj gives a geographic system, " +
           system;
  }
  return "the data lies outside the area of use of " + system + " (" + named.area +
         "): if the system is right, " + whereText(area, data);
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
// data (the smallest area of those that do), and says why when that changes the first; data
// that the system found's area misses fits when one of theirs holds it.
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
  // The file's definition is each of theirs alike: data that one of them holds fits.
  const bool held = ranks[order.front()].holds;
  const bool foundMisses = data.warning.has_value();
  if (held && foundMisses) {
    data.warning.reset();
    data.fits = true;
  }
  if (order.front() == 0 && !(held && foundMisses)) return;
  std::vector<hostref::Candidate> sorted;
  sorted.reserve(order.size());
  for (const std::size_t i : order) sorted.push_back(same[i]);
  same = std::move(sorted);
  const std::string first = hostref::codeText(same.front().authority, same.front().code);
  std::string why = first + " comes first of the systems of the same definition: ";
  if (foundMisses) {
    why += "its area of use holds the data, and that of the system found does not";
  } else if (ranks[0].holds) {
    why += "of those whose area of use holds the data, its area is the smallest";
  } else {
    why += "its area of use holds the data, and the first one's does not";
  }
  data.firstBecause = std::move(why);
}

// The check of data against the area of a system the host cannot hold.
void checkUnheld(DataCheck& data, const hostref::UnheldSystem& unheld) {
  const hostref::SystemInfo& info = unheld.info;
  const std::string system =
      hostref::codeText(info.authority, info.authorityCode) + " (" + info.name + ")";
  const std::optional<SystemArea> area = unheldArea(unheld.row);
  if (!area) {
    data.note = "the catalogue gives " + system + " no area of use in its own coordinates";
    return;
  }
  const hostref::CatalogueImage& image = PrjBase::getInstance().GetContents().image;
  data.warning = misfitIn(*data.header.box, *area,
                          {system, info.area ? info.area->name : std::string(),
                           std::string(image.text(image.unheld[unheld.row].unitName))});
  data.fits = !data.warning;
}

}  // namespace

std::optional<std::string> misfitOf(const Box& data, int32_t code, bool projected) {
  const std::optional<SystemArea> area = systemArea(code, projected);
  if (!area) return std::nullopt;
  return misfitIn(data, *area,
                  {systemText(code, projected), areaNameOf(code, projected),
                   projected ? unitNameOf(code) : std::string()});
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
    if (const hostref::UnheldSystem* unheld = unheldAnswerOf(conversion)) {
      checkUnheld(data, *unheld);
      return;
    }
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
  if (answer == &conversion) {
    preferHolding(conversion, data, projected);
  } else {
    // The second reading's answer is shared and read-only: its list is reordered in a copy.
    auto reordered = std::make_shared<Conversion>(*conversion.rewritten);
    preferHolding(*reordered, data, projected);
    if (data.firstBecause) conversion.rewritten = std::move(reordered);
  }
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
