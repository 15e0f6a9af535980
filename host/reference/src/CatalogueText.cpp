// An image written back as catalogue text, which reads as the same image.
#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "CatalogueReader.h"
#include "hostref/Catalogue.h"

namespace hostref {
namespace {

// Builds the text in one string. record() starts a line, each field() appends a tab and a value,
// and all return the writer so that a line reads as one chain. The image is held by reference and
// must outlive the writer.
class TextWriter {
 public:
  explicit TextWriter(const CatalogueImage& image) : image_(image) {}

  TextWriter& field(std::string_view text) {
    out_ += '\t';
    out_ += text;
    return *this;
  }
  TextWriter& field(image::Text text) { return field(image_.text(text)); }
  // The temporary string lives until the whole expression ends, so the view stays valid while it
  // is copied into out_.
  TextWriter& field(int32_t number) { return field(std::string_view(std::to_string(number))); }
  // The shortest text that reads back as the same double.
  TextWriter& field(double number) {
    // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308,
    // so to_chars cannot run out of room and its error code is not read.
    char buffer[32];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    return field(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
  }
  TextWriter& comment(image::Text source) {
    record("# Source: ");
    out_ += image_.text(source);
    return *this;
  }
  // The newline goes before every record but the first, so the last line stays open for further
  // fields until text() ends it.
  TextWriter& record(std::string_view kind) {
    if (!out_.empty()) out_ += '\n';
    out_ += kind;
    return *this;
  }
  static std::string authority(bool esri, int32_t code) {
    return std::string(esri ? "ESRI:" : "EPSG:") + std::to_string(code);
  }

  // Moves the buffer out, so it can be called only on an expiring writer. An image with no rows
  // gives a single newline.
  std::string text() && {
    out_ += '\n';
    return std::move(out_);
  }

 private:
  const CatalogueImage& image_;
  std::string out_;
};

// The positions in image.projectedAliases in an order that reads back as the image: the
// order of the rows within each code (the table is by code) and, within each plain name,
// the order of the codes in systemNames (which follows the order the aliases were written
// in). Both hold for the order the image was read from, so one exists.
std::vector<std::size_t> projectedAliasOrder(const CatalogueImage& image) {
  const Rows<image::Alias>& aliases = image.projectedAliases;
  // A graph over alias rows: after[i] lists the rows that must follow row i, and before[i] counts
  // the rows still to be written ahead of it.
  std::vector<std::vector<std::size_t>> after(aliases.size);
  std::vector<std::size_t> before(aliases.size, 0);
  const auto edge = [&](std::size_t from, std::size_t to) {
    after[from].push_back(to);
    ++before[to];
  };
  // Linking neighbours is enough because equal codes are adjacent: rows 4, 5 and 6 of one code get
  // the edges 4 to 5 and 5 to 6.
  for (std::size_t i = 1; i < aliases.size; ++i)
    if (aliases[i].code == aliases[i - 1].code) edge(i - 1, i);

  // Where each (plain name, code) stands among the projected system names.
  std::map<std::pair<std::string_view, int32_t>, std::size_t> rowOf;
  for (std::size_t i = 0; i < image.systemNames.size; ++i) {
    const image::SystemName& n = image.systemNames[i];
    if (n.projected) rowOf.emplace(std::make_pair(image.text(n.plain), n.code), i);
  }
  std::unordered_map<int32_t, std::string> recordPlain;
  // emplace keeps the first record met for a code, so later rows with the same code do not change
  // its plain name.
  for (const auto at : image.projectedByCode)
    recordPlain.emplace(image.projected[at.row].code,
                        plainName(image.text(image.projected[at.row].name)));
  // Of each plain name, the first alias of each code, unless the code's own record has the
  // name, which then stands before every alias.
  std::vector<std::string> plains(aliases.size);
  // The keys are views into the strings of plains, which is therefore given its full size
  // beforehand and must not grow or change an element once it has served as a key. Each pair is a
  // position in systemNames, then an alias row.
  std::map<std::string_view, std::vector<std::pair<std::size_t, std::size_t>>> firstOfName;
  for (std::size_t i = 0; i < aliases.size; ++i) {
    plains[i] = plainName(image.text(aliases[i].name));
    if (recordPlain[aliases[i].code] == plains[i]) continue;
    auto& firsts = firstOfName[plains[i]];
    const bool seen = std::any_of(firsts.begin(), firsts.end(), [&](const auto& f) {
      return aliases[f.second].code == aliases[i].code;
    });
    if (seen) continue;
    // An alias whose name and code have no projected row in systemNames gets no edge here and is
    // held only by the order within its code.
    const auto row = rowOf.find({plains[i], aliases[i].code});
    if (row != rowOf.end()) firsts.emplace_back(row->second, i);
  }
  for (auto& [plain, firsts] : firstOfName) {
    // Sorting by position in systemNames gives the order wanted. The pairs (12, 3) and (9, 7)
    // become (9, 7), (12, 3), so alias row 7 must be written before row 3.
    std::sort(firsts.begin(), firsts.end());
    for (std::size_t k = 1; k < firsts.size(); ++k) edge(firsts[k - 1].second, firsts[k].second);
  }

  // Every alias once its predecessors are written, the earliest row first.
  std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> ready;
  for (std::size_t i = 0; i < aliases.size; ++i)
    if (before[i] == 0) ready.push(i);
  std::vector<std::size_t> order;
  order.reserve(aliases.size);
  // A row enters the queue only when its count reaches zero, so it is written once. If 7 before 3
  // is the only edge among rows 0 to 7, the result is 0, 1, 2, 4, 5, 6, 7, 3.
  while (!ready.empty()) {
    const std::size_t i = ready.top();
    ready.pop();
    order.push_back(i);
    for (const std::size_t next : after[i])
      if (--before[next] == 0) ready.push(next);
  }
  // Were the image read from no file, the rest still goes out, in table order.
  for (std::size_t i = 0; i < aliases.size; ++i)
    if (before[i] != 0) order.push_back(i);
  return order;
}

}  // namespace

// Records go out before the rows that refer to them: spheroids, datums, geographic systems, then
// projected ones. Spheroid, datum and geographic aliases share a table with their records, so
// those tables are walked twice, records first.
std::string catalogueTextOf(const CatalogueImage& image) {
  TextWriter w(image);
  for (const image::Text source : image.sources) w.comment(source);
  for (const image::Spheroid& r : image.spheroids)
    if (!r.alias)
      w.record("spheroid")
          .field(r.code)
          .field(r.name)
          .field(r.semiMajorAxis)
          .field(r.inverseFlattening);
  for (const image::Datum& r : image.datums) {
    if (r.alias) continue;
    w.record("datum").field(r.code).field(r.name);
    // A spheroid code of -1 means none, and the line then ends after the name.
    if (r.spheroidCode != -1) w.field(r.spheroidCode);
  }
  for (const image::Geographic& r : image.geographic)
    if (!r.alias)
      w.record("geographic")
          .field(r.code)
          .field(r.name)
          .field(r.datumCode)
          .field(r.primeMeridianName)
          .field(r.primeMeridian)
          .field(r.unitAngleName)
          .field(r.unitAngle);
  for (const image::ProjectionType& r : image.projectionTypes) {
    w.record("projection").field(r.type);
    for (int32_t i = 0; i < r.parameterCount; ++i) w.field(r.parameterName[i]);
  }
  for (const image::Projected& r : image.projected) {
    // A definition carries no name or projection type of its own, but its unit and parameter
    // values follow in the same form as a projected record's.
    if (r.otherDefinition) {
      w.record("definition").field(r.code).field(r.geoCoorSysCode);
    } else {
      w.record("projected")
          .field(r.code)
          .field(r.name)
          .field(r.geoCoorSysCode)
          .field(r.projectionType);
    }
    w.field(r.unitName).field(r.unit);
    for (int32_t i = 0; i < r.parameterCount; ++i) w.field(r.parameter[i]);
  }
  for (const image::Spheroid& r : image.spheroids)
    if (r.alias) w.record("alias").field("spheroid").field(r.code).field(r.name);
  for (const image::Datum& r : image.datums)
    if (r.alias) w.record("alias").field("datum").field(r.code).field(r.name);
  for (const image::Geographic& r : image.geographic)
    if (r.alias) w.record("alias").field("geographic").field(r.code).field(r.name);
  // These aliases have a table of their own, and plain table order could change the order of codes
  // within systemNames on reading back.
  for (const std::size_t i : projectedAliasOrder(image)) {
    const image::Alias& r = image.projectedAliases[i];
    w.record("alias").field("projected").field(r.code).field(r.name);
  }
  for (const image::About& r : image.abouts) {
    w.record("about")
        .field(r.projected ? "projected" : "geographic")
        .field(r.code)
        .field(r.authorityCode == r.code ? std::string(r.esri ? "ESRI" : "EPSG")
                                         : TextWriter::authority(r.esri, r.authorityCode))
        .field(r.deprecated ? "deprecated" : "live")
        .field(r.name);
    // The area comes last, so it can simply be absent. Its order is south, west, north, east,
    // unlike the x-first order of extents.
    if (r.hasArea) w.field(r.areaName).field(r.south).field(r.west).field(r.north).field(r.east);
  }
  for (const image::Extent& r : image.extents)
    w.record("extent").field(r.code).field(r.xmin).field(r.ymin).field(r.xmax).field(r.ymax);
  for (const image::Replacement& r : image.replacements)
    w.record("replaced")
        .field(r.projected ? "projected" : "geographic")
        .field(r.code)
        .field(TextWriter::authority(r.esri, r.authorityCode))
        .field(r.name);
  for (const image::OtherName& r : image.otherNames)
    w.record("othername")
        .field(r.projected ? "projected" : "geographic")
        .field(TextWriter::authority(r.esri, r.authorityCode))
        .field(r.name);
  for (const image::Unheld& r : image.unheld) {
    w.record("unheld")
        .field(TextWriter::authority(r.esri, r.authorityCode))
        .field(r.deprecated ? "deprecated" : "live")
        .field(r.name)
        .field(r.esriName)
        .field(r.geoCoorSysCode)
        .field(r.projection)
        .field(r.unitName)
        .field(r.unit);
    // Absent values are written as dashes because more fields follow. With one field for the
    // replacement and five for the area, parameters start at the fifteenth field whether or not
    // either is present.
    if (r.replaced) {
      w.field(TextWriter::authority(r.replacementEsri, r.replacementCode));
    } else {
      w.field("-");
    }
    if (r.hasArea) {
      w.field(r.areaName).field(r.south).field(r.west).field(r.north).field(r.east);
    } else {
      for (int i = 0; i < 5; ++i) w.field("-");
    }
    // The parameters are a run of the shared unheldParameters table, starting at firstParameter,
    // and each is written as a name and value pair.
    for (uint32_t i = 0; i < r.parameterCount; ++i) {
      const image::UnheldParameter& q = image.unheldParameters[r.firstParameter + i];
      w.field(q.name).field(q.value);
    }
  }
  // A second pass puts these lines after all the unheld lines, tied to them by authority alone.
  for (const image::Unheld& r : image.unheld)
    if (r.hasExtent)
      w.record("unheldextent")
          .field(TextWriter::authority(r.esri, r.authorityCode))
          .field(r.xmin)
          .field(r.ymin)
          .field(r.xmax)
          .field(r.ymax);
  return std::move(w).text();
}

}  // namespace hostref
