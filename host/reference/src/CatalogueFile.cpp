// Reading the catalogue file format into catalogue contents, with every rule checked.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <unordered_set>

#include "hostref/Catalogue.h"
#include "hostref/ParseInteger.h"

namespace hostref {
namespace {

constexpr int32_t kMaxLoadableCode = 65535;  // geographic and datum codes load as 16 bits

class LineParser {
 public:
  LineParser(const std::string& source, std::size_t lineNumber, std::vector<std::string> fields)
      : source_(source), line_(lineNumber), fields_(std::move(fields)) {}

  [[noreturn]] void fail(const std::string& reason) const {
    throw CatalogueError(source_ + ":" + std::to_string(line_) + ": " + reason);
  }

  std::size_t count() const { return fields_.size(); }
  const std::string& field(std::size_t i) const { return fields_[i]; }
  const std::string& kind() const { return fields_[0]; }

  void expectFields(std::size_t least, std::size_t most) const {
    if (fields_.size() < least || fields_.size() > most) {
      std::string expected = std::to_string(least - 1);
      if (most != least)
        expected += most == std::numeric_limits<std::size_t>::max()
                        ? " or more"
                        : " to " + std::to_string(most - 1);
      fail(kind() + " record needs " + expected + " fields after the kind, has " +
           std::to_string(fields_.size() - 1));
    }
  }

  int32_t integer(std::size_t i, const char* what) const {
    const std::optional<int32_t> value = parseInt32(fields_[i]);
    if (!value) fail(std::string(what) + " '" + fields_[i] + "' is not a 32-bit integer");
    return *value;
  }

  int32_t loadableCode(std::size_t i, const char* what) const {
    const int32_t code = integer(i, what);
    if (code < 0 || code > kMaxLoadableCode)
      fail(std::string(what) + " " + std::to_string(code) + " is outside 0..65535");
    return code;
  }

  double number(std::size_t i, const char* what) const {
    const std::string& text = fields_[i];
    char* end = nullptr;
    const double value = text.empty() ? 0.0 : std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(value))
      fail(std::string(what) + " '" + text + "' is not a finite number");
    return value;
  }

  CString name(std::size_t i, const char* what) const {
    if (fields_[i].empty()) fail(std::string(what) + " is empty");
    return CString(fields_[i].c_str(), static_cast<int>(fields_[i].size()));
  }

 private:
  const std::string& source_;
  std::size_t line_;
  std::vector<std::string> fields_;
};

std::vector<std::string> splitFields(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.emplace_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

bool isBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

class CatalogueBuilder {
 public:
  explicit CatalogueBuilder(const std::string& source)
      : source_(source), contents_(std::make_unique<CatalogueContents>()) {}

  void addLine(std::size_t lineNumber, std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (isBlank(line) || line.front() == '#') return;
    const LineParser parser(source_, lineNumber, splitFields(line));
    const std::string& kind = parser.kind();
    if (kind == "spheroid") return addSpheroid(parser);
    if (kind == "datum") return addDatum(parser, lineNumber);
    if (kind == "geographic") return addGeographic(parser, lineNumber);
    if (kind == "projection") return addProjectionType(parser);
    if (kind == "projected") return addProjected(parser, lineNumber);
    parser.fail("unknown record kind '" + kind + "'");
  }

  std::unique_ptr<const CatalogueContents> finish() {
    resolveReferences();
    for (std::size_t i = 0; i < contents_->projected.size(); ++i) {
      const tagPrjCoorSysTable& r = contents_->projected[i];
      contents_->projectedAt[CatalogueContents::projectedKey(r.geoCoorSysCode, r.projectionType)]
          .push_back(i);
    }
    return std::move(contents_);
  }

 private:
  template <class Record>
  static void addUnique(const LineParser& parser, std::vector<Record>& records,
                        std::unordered_map<int32_t, std::size_t>& index, Record record,
                        int32_t code) {
    if (!index.emplace(code, records.size()).second)
      parser.fail("duplicate " + parser.kind() + " code " + std::to_string(code));
    records.push_back(std::move(record));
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

  void addDatum(const LineParser& p, std::size_t line) {
    p.expectFields(3, 4);
    const bool hasSpheroid = p.count() == 4 && !p.field(3).empty();
    tagDatumTable r{p.loadableCode(1, "datum code"), p.name(2, "datum name"),
                    hasSpheroid ? p.integer(3, "spheroid code") : -1};
    datumLines_.push_back(line);
    const int32_t code = r.code;
    addUnique(p, contents_->datums, contents_->datumAt, std::move(r), code);
  }

  void addGeographic(const LineParser& p, std::size_t line) {
    p.expectFields(8, 8);
    tagGeoCoorSysTable r{p.loadableCode(1, "geographic code"),
                         p.name(2, "geographic name"),
                         p.loadableCode(3, "datum code"),
                         p.name(4, "prime meridian name"),
                         p.number(5, "prime meridian"),
                         p.name(6, "unit name"),
                         p.number(7, "unit factor")};
    geographicLines_.push_back(line);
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

  void addProjected(const LineParser& p, std::size_t line) {
    p.expectFields(7, 7 + kMaxProjectionParameters);
    tagPrjCoorSysTable r{};
    r.code = p.integer(1, "projected code");
    r.name = p.name(2, "projected name");
    r.geoCoorSysCode = p.integer(3, "geographic code");
    r.projectionType = p.integer(4, "projection type");
    r.unitName = p.name(5, "unit name");
    r.unit = p.number(6, "unit factor");
    r.parameterCount = static_cast<int32_t>(p.count() - 7);
    for (int32_t i = 0; i < r.parameterCount; ++i)
      r.parameter[i] = p.number(7 + static_cast<std::size_t>(i), "parameter value");
    if (!projectedCodes_.emplace(r.code).second)
      p.fail("duplicate projected code " + std::to_string(r.code));
    projectedLines_.push_back(line);
    contents_->projected.push_back(std::move(r));
  }

  void failAt(std::size_t line, const std::string& reason) const {
    throw CatalogueError(source_ + ":" + std::to_string(line) + ": " + reason);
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
    for (std::size_t i = 0; i < c.projected.size(); ++i) {
      const tagPrjCoorSysTable& r = c.projected[i];
      if (!c.geographicAt.count(r.geoCoorSysCode))
        failAt(projectedLines_[i], "projected system refers to unknown geographic system " +
                                       std::to_string(r.geoCoorSysCode));
      const auto type = c.projectionTypeAt.find(r.projectionType);
      if (type == c.projectionTypeAt.end())
        failAt(projectedLines_[i], "projected system refers to unknown projection type " +
                                       std::to_string(r.projectionType));
      const int32_t expected = c.projectionTypes[type->second].parameterCount;
      if (r.parameterCount != expected)
        failAt(projectedLines_[i], "projected system has " + std::to_string(r.parameterCount) +
                                       " values, its projection type names " +
                                       std::to_string(expected));
    }
  }

  const std::string& source_;
  std::unique_ptr<CatalogueContents> contents_;
  std::unordered_set<int32_t> projectedCodes_;
  std::vector<std::size_t> datumLines_, geographicLines_, projectedLines_;
};

}  // namespace

std::unique_ptr<const CatalogueContents> parseCatalogue(std::string_view text,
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

std::unique_ptr<const CatalogueContents> readCatalogueFile(const std::string& path) {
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
