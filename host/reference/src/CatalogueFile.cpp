// Reading the catalogue file format into catalogue contents, with every rule checked.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "Agreement.h"
#include "hostref/Catalogue.h"
#include "hostref/ParseInteger.h"

namespace hostref {
namespace {

constexpr int32_t kMaxLoadableCode = 65535;  // geographic and datum codes load as 16 bits
constexpr std::size_t kMaxFields = 16;       // the longest record: a projected one

// One line of the file split at its TABs, with the checks of its fields. The fields are
// views of the catalogue's text, which outlives the parser.
class LineParser {
 public:
  LineParser(const std::string& source, std::size_t lineNumber, std::string_view line)
      : source_(source), line_(lineNumber) {
    std::size_t start = 0;
    for (;;) {
      const std::size_t tab = line.find('\t', start);
      if (count_ == kMaxFields)
        fail("a record has at most " + std::to_string(kMaxFields) + " fields");
      fields_[count_++] = line.substr(start, tab == std::string_view::npos ? tab : tab - start);
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
  }

  [[noreturn]] void fail(const std::string& reason) const {
    throw CatalogueError(source_ + ":" + std::to_string(line_) + ": " + reason);
  }

  std::size_t line() const { return line_; }
  std::size_t count() const { return count_; }
  std::string_view field(std::size_t i) const { return fields_[i]; }
  std::string_view kind() const { return fields_[0]; }

  void expectFields(std::size_t least, std::size_t most) const {
    if (count_ < least || count_ > most) {
      std::string expected = std::to_string(least - 1);
      if (most != least)
        expected += most == std::numeric_limits<std::size_t>::max()
                        ? " or more"
                        : " to " + std::to_string(most - 1);
      fail(std::string(kind()) + " record needs " + expected + " fields after the kind, has " +
           std::to_string(count_ - 1));
    }
  }

  int32_t integer(std::size_t i, const char* what) const {
    const std::optional<int32_t> value = parseInt32(fields_[i]);
    if (!value)
      fail(std::string(what) + " '" + std::string(fields_[i]) + "' is not a 32-bit integer");
    return *value;
  }

  int32_t loadableCode(std::size_t i, const char* what) const {
    const int32_t code = integer(i, what);
    if (code < 0 || code > kMaxLoadableCode)
      fail(std::string(what) + " " + std::to_string(code) + " is outside 0..65535");
    return code;
  }

  double number(std::size_t i, const char* what) const {
    std::string_view text = fields_[i];
    if (text.size() > 1 && text[0] == '+') text.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value))
      fail(std::string(what) + " '" + std::string(fields_[i]) + "' is not a finite number");
    return value;
  }

  CString name(std::size_t i, const char* what) const {
    if (fields_[i].empty()) fail(std::string(what) + " is empty");
    return CString(fields_[i].data(), static_cast<int>(fields_[i].size()));
  }

 private:
  const std::string& source_;
  std::size_t line_;
  std::string_view fields_[kMaxFields];
  std::size_t count_ = 0;
};

bool isBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

class CatalogueBuilder {
 public:
  explicit CatalogueBuilder(const std::string& source)
      : source_(source), contents_(std::make_shared<CatalogueContents>()) {}

  void addLine(std::size_t lineNumber, std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (isBlank(line) || line.front() == '#') return;
    const LineParser parser(source_, lineNumber, line);
    const std::string_view kind = parser.kind();
    if (kind == "spheroid") return addSpheroid(parser);
    if (kind == "datum") return addDatum(parser);
    if (kind == "geographic") return addGeographic(parser);
    if (kind == "projection") return addProjectionType(parser);
    if (kind == "projected") return addProjected(parser);
    if (kind == "definition") return addDefinition(parser);
    if (kind == "alias") return addAlias(parser);
    if (kind == "about") return addAbout(parser);
    parser.fail("unknown record kind '" + std::string(kind) + "'");
  }

  std::shared_ptr<const CatalogueContents> finish() {
    resolveReferences();
    CatalogueContents& c = *contents_;
    // Aliases come after every record of their table, so that the first equal name of a
    // walk is a record's own wherever one has it.
    appendAliases(c.spheroids, spheroidAliases_, c.spheroidAt);
    appendAliases(c.datums, datumAliases_, c.datumAt);
    appendAliases(c.geographic, geographicAliases_, c.geographicAt);
    for (tagPrjCoorSysTable& d : definitions_) c.projected.push_back(std::move(d));
    indexGeographic();
    for (std::size_t i = 0; i < c.projected.size(); ++i) {
      const tagPrjCoorSysTable& r = c.projected[i];
      c.projectedAt[CatalogueContents::projectedKey(c.geographicClassOf.at(r.geoCoorSysCode),
                                                    r.projectionType)]
          .push_back(i);
    }
    for (const tagDatumTable& d : c.datums) {
      std::vector<int32_t>& codes = c.datumsByPlainName[plainName(d.name.View(), true)];
      if (std::find(codes.begin(), codes.end(), d.code) == codes.end()) codes.push_back(d.code);
    }
    return std::move(contents_);
  }

 private:
  template <class Record>
  static void addUnique(const LineParser& parser, std::vector<Record>& records,
                        std::unordered_map<int32_t, std::size_t>& index, Record record,
                        int32_t code) {
    if (!index.emplace(code, records.size()).second)
      parser.fail("duplicate " + std::string(parser.kind()) + " code " + std::to_string(code));
    records.push_back(std::move(record));
  }

  template <class Record>
  static void appendAliases(std::vector<Record>& records,
                            std::vector<std::pair<int32_t, CString>>& aliases,
                            const std::unordered_map<int32_t, std::size_t>& index) {
    records.reserve(records.size() + aliases.size());
    for (auto& [code, name] : aliases) {
      Record alias = records[index.at(code)];
      alias.name = std::move(name);
      alias.alias = true;
      records.push_back(std::move(alias));
    }
  }

  void addSpheroid(const LineParser& p) {
    p.expectFields(5, 5);
    tagSpheroidTable r{p.integer(1, "spheroid code"), p.name(2, "spheroid name"),
                       p.number(3, "semi-major axis"), p.number(4, "inverse flattening")};
    if (r.semiMajorAxis <= 0.0) p.fail("semi-major axis must be above 0");
    if (r.inverseFlattening < 0.0) p.fail("inverse flattening must not be below 0");
    const int32_t code = r.code;
    addUnique(p, contents_->spheroids, contents_->spheroidAt, std::move(r), code);
  }

  void addDatum(const LineParser& p) {
    p.expectFields(3, 4);
    const bool hasSpheroid = p.count() == 4 && !p.field(3).empty();
    tagDatumTable r{p.loadableCode(1, "datum code"), p.name(2, "datum name"),
                    hasSpheroid ? p.integer(3, "spheroid code") : -1};
    datumLines_.push_back(p.line());
    const int32_t code = r.code;
    addUnique(p, contents_->datums, contents_->datumAt, std::move(r), code);
  }

  void addGeographic(const LineParser& p) {
    p.expectFields(8, 8);
    tagGeoCoorSysTable r{p.loadableCode(1, "geographic code"),
                         p.name(2, "geographic name"),
                         p.loadableCode(3, "datum code"),
                         p.name(4, "prime meridian name"),
                         p.number(5, "prime meridian"),
                         p.name(6, "unit name"),
                         p.number(7, "unit factor")};
    geographicLines_.push_back(p.line());
    const int32_t code = r.code;
    addUnique(p, contents_->geographic, contents_->geographicAt, std::move(r), code);
  }

  void addProjectionType(const LineParser& p) {
    p.expectFields(2, 2 + kMaxProjectionParameters);
    tagPrjTypeTable r{};
    r.type = p.integer(1, "projection type");
    r.parameterCount = static_cast<int32_t>(p.count() - 2);
    for (int32_t i = 0; i < r.parameterCount; ++i)
      r.parameterName[i] = p.name(2 + static_cast<std::size_t>(i), "parameter name");
    const int32_t code = r.type;
    addUnique(p, contents_->projectionTypes, contents_->projectionTypeAt, std::move(r), code);
  }

  // The geographic code, unit and values of a projected record or definition, from field
  // first on.
  static void readDefinition(const LineParser& p, std::size_t first, tagPrjCoorSysTable& r) {
    r.geoCoorSysCode = p.integer(first, "geographic code");
    r.unitName = p.name(first + 1, "unit name");
    r.unit = p.number(first + 2, "unit factor");
    r.parameterCount = static_cast<int32_t>(p.count() - first - 3);
    for (int32_t i = 0; i < r.parameterCount; ++i)
      r.parameter[i] = p.number(first + 3 + static_cast<std::size_t>(i), "parameter value");
  }

  void addProjected(const LineParser& p) {
    p.expectFields(7, 7 + kMaxProjectionParameters);
    tagPrjCoorSysTable r{};
    r.code = p.integer(1, "projected code");
    r.name = p.name(2, "projected name");
    r.projectionType = p.integer(4, "projection type");
    // The type stands between the geographic code and the unit.
    r.geoCoorSysCode = p.integer(3, "geographic code");
    r.unitName = p.name(5, "unit name");
    r.unit = p.number(6, "unit factor");
    r.parameterCount = static_cast<int32_t>(p.count() - 7);
    for (int32_t i = 0; i < r.parameterCount; ++i)
      r.parameter[i] = p.number(7 + static_cast<std::size_t>(i), "parameter value");
    projectedLines_.push_back(p.line());
    const int32_t code = r.code;
    addUnique(p, contents_->projected, contents_->projectedCodeAt, std::move(r), code);
  }

  void addDefinition(const LineParser& p) {
    p.expectFields(5, 5 + kMaxProjectionParameters);
    const int32_t code = p.integer(1, "projected code");
    const auto primary = contents_->projectedCodeAt.find(code);
    if (primary == contents_->projectedCodeAt.end())
      p.fail("definition of unknown projected system " + std::to_string(code));
    tagPrjCoorSysTable r = contents_->projected[primary->second];
    readDefinition(p, 2, r);
    r.otherDefinition = true;
    definitionLines_.push_back(p.line());
    definitions_.push_back(std::move(r));
  }

  void addAlias(const LineParser& p) {
    p.expectFields(4, 4);
    const std::string_view kind = p.field(1);
    const int32_t code = p.integer(2, "alias code");
    CString name = p.name(3, "alias name");
    const auto known = [&](const std::unordered_map<int32_t, std::size_t>& index) {
      if (!index.count(code))
        p.fail("alias of unknown " + std::string(kind) + " " + std::to_string(code));
    };
    if (kind == "spheroid") {
      known(contents_->spheroidAt);
      spheroidAliases_.emplace_back(code, std::move(name));
    } else if (kind == "datum") {
      known(contents_->datumAt);
      datumAliases_.emplace_back(code, std::move(name));
    } else if (kind == "geographic") {
      known(contents_->geographicAt);
      geographicAliases_.emplace_back(code, std::move(name));
    } else if (kind == "projected") {
      known(contents_->projectedCodeAt);
      contents_->projectedAliases.emplace(code, std::string(p.field(3)));
    } else {
      p.fail("alias of unknown kind '" + std::string(kind) +
             "' (spheroid, datum, geographic or projected)");
    }
  }

  void addAbout(const LineParser& p) {
    if (p.count() != 6 && p.count() != 11)
      p.fail("about record needs 5 fields after the kind, or 10 with an area, has " +
             std::to_string(p.count() - 1));
    const std::string_view kind = p.field(1);
    const int32_t code = p.integer(2, "about code");
    SystemInfo info;
    info.authority = std::string(p.field(3));
    if (info.authority != "EPSG" && info.authority != "ESRI")
      p.fail("authority '" + info.authority + "' is neither EPSG nor ESRI");
    const std::string_view status = p.field(4);
    if (status != "live" && status != "deprecated")
      p.fail("status '" + std::string(status) + "' is neither live nor deprecated");
    info.deprecated = status == "deprecated";
    info.name = std::string(p.field(5));
    if (info.name.empty()) p.fail("system name is empty");
    if (p.count() == 11) {
      info.area = Area{std::string(p.field(6)), p.number(7, "south"), p.number(8, "west"),
                       p.number(9, "north"), p.number(10, "east")};
      if (!(info.area->south >= -90.0 && info.area->south <= info.area->north &&
            info.area->north <= 90.0))
        p.fail("area latitudes must lie in -90..90, south first");
    }
    if (kind == "geographic") {
      if (!contents_->geographicAt.count(code))
        p.fail("about unknown geographic system " + std::to_string(code));
      contents_->geographicInfo[code] = std::move(info);
    } else if (kind == "projected") {
      if (!contents_->projectedCodeAt.count(code))
        p.fail("about unknown projected system " + std::to_string(code));
      contents_->projectedInfo[code] = std::move(info);
    } else {
      p.fail("about of unknown kind '" + std::string(kind) + "' (geographic or projected)");
    }
  }

  void failAt(std::size_t line, const std::string& reason) const {
    throw CatalogueError(source_ + ":" + std::to_string(line) + ": " + reason);
  }

  void checkProjected(const tagPrjCoorSysTable& r, std::size_t line) const {
    const CatalogueContents& c = *contents_;
    if (!c.geographicAt.count(r.geoCoorSysCode))
      failAt(line, "projected system refers to unknown geographic system " +
                       std::to_string(r.geoCoorSysCode));
    const auto type = c.projectionTypeAt.find(r.projectionType);
    if (type == c.projectionTypeAt.end())
      failAt(line, "projected system refers to unknown projection type " +
                       std::to_string(r.projectionType));
    const int32_t expected = c.projectionTypes[type->second].parameterCount;
    if (r.parameterCount != expected)
      failAt(line, "projected system has " + std::to_string(r.parameterCount) +
                       " values, its projection type names " + std::to_string(expected));
  }

  void resolveReferences() const {
    const CatalogueContents& c = *contents_;
    for (std::size_t i = 0; i < c.datums.size(); ++i) {
      const int32_t spheroid = c.datums[i].spheroidCode;
      if (spheroid != -1 && !c.spheroidAt.count(spheroid))
        failAt(datumLines_[i], "datum refers to unknown spheroid " + std::to_string(spheroid));
    }
    for (std::size_t i = 0; i < c.geographic.size(); ++i) {
      const int32_t datum = c.geographic[i].datumCode;
      if (!c.datumAt.count(datum))
        failAt(geographicLines_[i],
               "geographic system refers to unknown datum " + std::to_string(datum));
    }
    for (std::size_t i = 0; i < c.projected.size(); ++i)
      checkProjected(c.projected[i], projectedLines_[i]);
    for (std::size_t i = 0; i < definitions_.size(); ++i)
      checkProjected(definitions_[i], definitionLines_[i]);
  }

  // Gives each geographic system its definition class and lists the systems of each datum.
  void indexGeographic() {
    CatalogueContents& c = *contents_;
    std::vector<std::size_t> classRecord;  // a record of each class
    for (std::size_t i = 0; i < c.geographic.size(); ++i) {
      const tagGeoCoorSysTable& g = c.geographic[i];
      if (g.alias) continue;
      std::vector<std::size_t>& ofDatum = c.geographicOfDatum[g.datumCode];
      int32_t found = -1;
      for (const std::size_t j : ofDatum)
        if (sameGeographicDefinition(c.geographic[j], g))
          found = c.geographicClassOf.at(c.geographic[j].code);
      if (found < 0) {
        found = static_cast<int32_t>(classRecord.size());
        classRecord.push_back(i);
      }
      c.geographicClassOf[g.code] = found;
      ofDatum.push_back(i);
    }
  }

  const std::string& source_;
  std::shared_ptr<CatalogueContents> contents_;
  std::vector<std::pair<int32_t, CString>> spheroidAliases_, datumAliases_, geographicAliases_;
  std::vector<tagPrjCoorSysTable> definitions_;
  std::vector<std::size_t> datumLines_, geographicLines_, projectedLines_, definitionLines_;
};

}  // namespace

std::string plainName(std::string_view name, bool dropDatumPrefix) {
  std::string plain;
  plain.reserve(name.size());
  bool gap = false;
  for (const char c : name) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    const bool upper = c >= 'A' && c <= 'Z';
    if (!letter && !upper) {
      gap = true;
      continue;
    }
    if (gap && !plain.empty()) plain += ' ';
    gap = false;
    plain += upper ? static_cast<char>(c + 32) : c;
  }
  if (dropDatumPrefix && plain.size() > 2 && plain[0] == 'd' && plain[1] == ' ') plain.erase(0, 2);
  return plain;
}

const SystemInfo* systemInfo(const CatalogueContents& contents, int32_t code, bool projected) {
  const auto& infos = projected ? contents.projectedInfo : contents.geographicInfo;
  const auto found = infos.find(code);
  return found == infos.end() ? nullptr : &found->second;
}

std::shared_ptr<const CatalogueContents> parseCatalogue(std::string_view text,
                                                        const std::string& sourceName) {
  CatalogueBuilder builder(sourceName);
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    builder.addLine(++lineNumber, text.substr(0, newline));
    if (newline == std::string_view::npos) break;
    text.remove_prefix(newline + 1);
  }
  return builder.finish();
}

std::shared_ptr<const CatalogueContents> readCatalogueFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr)
    throw CatalogueError(path + ": cannot open the catalogue: " + std::strerror(errno));
  std::string text;
  char buffer[1 << 16];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  const int error = std::ferror(file) ? errno : 0;
  std::fclose(file);
  if (error != 0)
    throw CatalogueError(path + ": cannot read the catalogue: " + std::strerror(error));
  return parseCatalogue(text, path);
}

}  // namespace hostref
