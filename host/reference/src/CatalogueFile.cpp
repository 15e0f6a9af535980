// Reading the catalogue file format into catalogue contents, with every rule checked.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Agreement.h"
#include "LineParser.h"
#include "hostref/Catalogue.h"
#include "hostref/ParseInteger.h"

namespace hostref {
namespace {

bool isBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

class CatalogueBuilder {
 public:
  void addLine(std::size_t lineNumber, std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (isBlank(line) || line.front() == '#') return;
    // The deferred records are only noted here; their fields are read when they are.
    const std::string_view kind = fieldOf(line, 0);
    if (kind == "projected" || kind == "definition" || kind == "about" ||
        (kind == "alias" && fieldOf(line, 1) == "projected")) {
      contents_->deferredLines.emplace_back(lineNumber, line);
      return;
    }
    const LineParser parser(source_, lineNumber, line);
    if (kind == "spheroid") return addSpheroid(parser);
    if (kind == "datum") return addDatum(parser);
    if (kind == "geographic") return addGeographic(parser);
    if (kind == "projection") return addProjectionType(parser);
    if (kind == "alias") return addAlias(parser);
    parser.fail("unknown record kind '" + std::string(kind) + "'");
  }

  CatalogueBuilder(const std::string& source, std::shared_ptr<CatalogueContents> contents)
      : source_(source), contents_(std::move(contents)) {}

  std::shared_ptr<const CatalogueContents> finish() {
    resolveReferences();
    CatalogueContents& c = *contents_;
    // Aliases come after every record of their table, so that the first equal name of a
    // walk is a record's own wherever one has it.
    appendAliases(c.spheroids, spheroidAliases_, c.spheroidAt);
    appendAliases(c.datums, datumAliases_, c.datumAt);
    appendAliases(c.geographic, geographicAliases_, c.geographicAt);
    indexGeographic();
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
    } else {
      p.fail("alias of unknown kind '" + std::string(kind) +
             "' (spheroid, datum, geographic or projected)");
    }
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
  }

  // Gives each geographic system its definition class and lists the systems of each datum.
  void indexGeographic() {
    CatalogueContents& c = *contents_;
    int32_t classes = 0;
    for (std::size_t i = 0; i < c.geographic.size(); ++i) {
      const tagGeoCoorSysTable& g = c.geographic[i];
      if (g.alias) continue;
      std::vector<std::size_t>& ofDatum = c.geographicOfDatum[g.datumCode];
      int32_t found = -1;
      for (const std::size_t j : ofDatum)
        if (sameGeographicDefinition(c.geographic[j], g))
          found = c.geographicClassOf.at(c.geographic[j].code);
      if (found < 0) found = classes++;
      c.geographicClassOf[g.code] = found;
      ofDatum.push_back(i);
    }
  }

  const std::string& source_;
  std::shared_ptr<CatalogueContents> contents_;
  std::vector<std::pair<int32_t, CString>> spheroidAliases_, datumAliases_, geographicAliases_;
  std::vector<std::size_t> datumLines_, geographicLines_;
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
  return contents.projected.info(code, projected);
}

namespace {

// Reads every record but the deferred ones of text, which must outlive the contents unless
// the contents own it.
std::shared_ptr<const CatalogueContents> parseText(std::shared_ptr<CatalogueContents> contents,
                                                   std::string_view text) {
  CatalogueBuilder builder(contents->sourceName, contents);
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    builder.addLine(++lineNumber, text.substr(0, newline));
    if (newline == std::string_view::npos) break;
    text.remove_prefix(newline + 1);
  }
  std::shared_ptr<const CatalogueContents> parsed = builder.finish();
  parsed->projected.attach(*parsed);
  return parsed;
}

}  // namespace

std::shared_ptr<const CatalogueContents> parseCatalogue(std::string_view text,
                                                        const std::string& sourceName) {
  auto contents = std::make_shared<CatalogueContents>();
  contents->sourceName = sourceName;
  contents->ownedText = std::string(text);
  return parseText(contents, contents->ownedText);
}

std::shared_ptr<const CatalogueContents> parseEmbeddedCatalogue() {
  auto contents = std::make_shared<CatalogueContents>();
  contents->sourceName = "embedded catalogue";
  return parseText(contents, embeddedCatalogueText());
}

std::shared_ptr<const CatalogueContents> readCatalogueFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr)
    throw CatalogueError(path + ": cannot open the catalogue: " + std::strerror(errno));
  auto contents = std::make_shared<CatalogueContents>();
  contents->sourceName = path;
  char buffer[1 << 16];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    contents->ownedText.append(buffer, n);
  const int error = std::ferror(file) ? errno : 0;
  std::fclose(file);
  if (error != 0)
    throw CatalogueError(path + ": cannot read the catalogue: " + std::strerror(error));
  auto parsed = parseText(contents, contents->ownedText);
  parsed->projected.readAll();  // a file given by hand is checked whole before it is used
  return parsed;
}

}  // namespace hostref
