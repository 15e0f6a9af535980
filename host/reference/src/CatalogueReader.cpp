/*
 * Turns the text of one or more catalogue files into a single image: tables of rows, plus sorted
 * indexes over them. All texts are joined in one pool, and rows hold their names as offset and
 * length into it. The builder takes the lines one by one, checking what a line can show by itself,
 * and keeps the place of records that refer to others. Once every line is read, finish resolves
 * those references, appends aliases and definitions, and builds the indexes that the lookups
 * search. Input that breaks a rule raises an error naming the file and line.
 */
#include "CatalogueReader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "LineParser.h"
#include "hostref/Agreement.h"
#include "hostref/Catalogue.h"

namespace hostref {
namespace {

// An empty line counts as blank too, since the search then finds nothing; addLine relies on this
// before it reads the line's first character.
bool isBlank(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Where a record stands, for the checks that can only be made once every line is read.
struct Where {
  // Borrowed, not copied: the file name must stay in place until finish has made its last check.
  const std::string* file;
  std::size_t line;
};

// A row held back together with its place, for records whose checks must wait until all lines are
// read. The row moves into the image only after it has passed them.
template <class Row>
struct Noted {
  Row row;
  Where where;
};

// Fills an image in two phases: addLine for every line of every file, then finish exactly once.
// The codes seen so far carry over from one file to the next, so an added file may refer to
// records of an earlier one, and repeating a code of the same table is an error even across files.
class CatalogueBuilder {
 public:
  explicit CatalogueBuilder(OwnedCatalogueImage& image) : image_(image) {}

  void addLine(const std::string& file, std::size_t lineNumber, std::string_view line) {
    // Files with CR LF line ends leave the CR here; kept, it would become part of the last field.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (isBlank(line)) return;
    // Only a # in the first column makes a comment; after leading blanks the line is read as a
    // record.
    if (line.front() == '#') return addComment(line);
    const LineParser parser(file, lineNumber, line);
    const std::string_view kind = parser.kind();
    if (kind == "spheroid") return addSpheroid(parser);
    if (kind == "datum") return addDatum(parser);
    if (kind == "geographic") return addGeographic(parser);
    if (kind == "projection") return addProjectionType(parser);
    if (kind == "projected") return addProjected(parser);
    if (kind == "definition") return addDefinition(parser);
    if (kind == "alias") return addAlias(parser);
    if (kind == "about") return addAbout(parser);
    if (kind == "extent") return addExtent(parser);
    if (kind == "replaced") return addReplaced(parser);
    if (kind == "othername") return addOtherName(parser);
    if (kind == "unheld") return addUnheld(parser);
    if (kind == "unheldextent") return addUnheldExtent(parser);
    parser.fail("unknown record kind " + quoted(kind));
  }

  // The order matters. Classes are given before aliases are appended, so that each alias copies
  // its record's class. Datum names are indexed after that, so that aliases are found too.
  // resolveProjected proves the codes that linkRows follows with at(), and appends the
  // definitions, which then get rows and index entries as well. indexProjected and indexValues
  // read the geographicRow that linkRows sets, and resolveReplacements searches the abouts that
  // the step before it sorted. indexSystemNames needs those abouts for the authorities' names.
  void finish() {
    resolveGeographicReferences();
    classifyGeographic();
    // Aliases come after every record of their table, so that the first equal name of a
    // walk is a record's own wherever one has it.
    appendAliases(image_.spheroids, spheroidAliases_, spheroidAt_);
    appendAliases(image_.datums, datumAliases_, datumAt_);
    appendAliases(image_.geographic, geographicAliases_, geographicAt_);
    indexDatumNames();
    indexByCode();
    resolveProjected();
    linkRows();
    indexProjected();
    indexValues();
    resolveAliasesAndAbouts();
    resolveReplacements();
    resolveExtents();
    indexSystemNames();
    resolveUnheld();
  }

 private:
  // Reads an area of use from field first on: its name, then south, west, north and east
  // in degrees, into r (an about or an unheld record, which hold an area alike).
  template <class Record>
  void readArea(const LineParser& p, std::size_t first, Record& r) {
    // Set only here, so a row that never comes through this method keeps the false of its zeroed
    // start.
    r.hasArea = true;
    r.areaName = textOf(p.text(first, "area name"));
    r.south = p.number(first + 1, "south");
    r.west = p.number(first + 2, "west");
    r.north = p.number(first + 3, "north");
    r.east = p.number(first + 4, "east");
    // The test is negated as a whole so that a NaN, which fails every comparison, is refused too.
    // South may equal north.
    if (!(r.south >= -90.0 && r.south <= r.north && r.north <= 90.0))
      p.fail("area latitudes must lie in -90..90, south first");
    // West may lie east of east: the box then crosses the antimeridian.
    if (!(r.west >= -180.0 && r.west <= 180.0 && r.east >= -180.0 && r.east <= 180.0))
      p.fail("area longitudes must lie in -180..180");
  }

  // The field must be a view into the pool itself, as the subtraction gives its offset there: a
  // field that begins 120 bytes into the pool and has 6 characters becomes {120, 6}. Offsets stay
  // right when the pool later grows and its memory moves, where pointers would not.
  image::Text textOf(std::string_view field) const {
    return {static_cast<uint32_t>(field.data() - image_.pool.data()),
            static_cast<uint32_t>(field.size())};
  }

  void addComment(std::string_view line) {
    // The prefix must match exactly, with its blanks; what follows it is kept as a source, and
    // other comments leave no trace in the image.
    constexpr std::string_view kSource = "# Source: ";
    if (line.substr(0, kSource.size()) == kSource)
      image_.sources.push_back(textOf(line.substr(kSource.size())));
  }

  // Appends a row and notes its position under its code. The position is taken before the append,
  // so the first row gets 0. A code already in the index fails and leaves both the index and the
  // rows as they were.
  template <class Row>
  static void addUnique(const LineParser& parser, std::vector<Row>& rows,
                        std::unordered_map<int32_t, std::size_t>& index, const Row& row,
                        int32_t code) {
    if (!index.emplace(code, rows.size()).second)
      parser.fail("duplicate " + std::string(parser.kind()) + " code " + std::to_string(code));
    rows.push_back(row);
  }

  void addSpheroid(const LineParser& p) {
    p.expectFields(5, 5);
    const image::Spheroid r{p.recordCode(1, "spheroid code"), textOf(p.name(2, "spheroid name")),
                            p.positive(3, "semi-major axis"), p.number(4, "inverse flattening"),
                            false};
    // Zero is accepted and stands for a sphere.
    if (r.inverseFlattening < 0.0) p.fail("inverse flattening must not be below 0");
    addUnique(p, image_.spheroids, spheroidAt_, r, r.code);
  }

  void addDatum(const LineParser& p) {
    p.expectFields(3, 4);
    // A datum may do without a spheroid, by leaving out the fourth field or by leaving it empty.
    // It then holds -1 as its spheroid code, which resolveGeographicReferences and linkRows both
    // pass over.
    const bool hasSpheroid = p.count() == 4 && !p.field(3).empty();
    const image::Datum r{p.loadableCode(1, "datum code"), textOf(p.name(2, "datum name")),
                         hasSpheroid ? p.integer(3, "spheroid code") : -1, false, -1};
    addUnique(p, image_.datums, datumAt_, r, r.code);
    // Kept in step with image_.datums, so that position i in both is the same record.
    datumWhere_.push_back(whereOf(p));
  }

  void addGeographic(const LineParser& p) {
    p.expectFields(8, 8);
    // The last two values are placeholders: classifyGeographic takes a class below 0 as not yet
    // given, and linkRows fills in the datum's row.
    const image::Geographic r{p.loadableCode(1, "geographic code"),
                              textOf(p.name(2, "geographic name")),
                              p.loadableCode(3, "datum code"),
                              textOf(p.name(4, "prime meridian name")),
                              p.number(5, "prime meridian"),
                              textOf(p.name(6, "unit name")),
                              p.positive(7, "unit factor"),
                              false,
                              -1,
                              0};
    addUnique(p, image_.geographic, geographicAt_, r, r.code);
    geographicWhere_.push_back(whereOf(p));
  }

  void addProjectionType(const LineParser& p) {
    // The upper limit keeps the loop below within kMaxProjectionParameters names. A type without
    // parameters is allowed.
    p.expectFields(2, 2 + kMaxProjectionParameters);
    image::ProjectionType r{};
    r.type = p.integer(1, "projection type");
    r.parameterCount = static_cast<int32_t>(p.count() - 2);
    for (int32_t i = 0; i < r.parameterCount; ++i)
      r.parameterName[i] = textOf(p.name(2 + static_cast<std::size_t>(i), "parameter name"));
    addUnique(p, image_.projectionTypes, projectionTypeAt_, r, r.type);
  }

  // The unit and values of a projected record or definition, from field first on.
  void readUnitAndValues(const LineParser& p, std::size_t first, image::Projected& r) const {
    r.unitName = textOf(p.name(first, "unit name"));
    r.unit = p.positive(first + 1, "unit factor");
    // What remains after the unit's name and factor are the values. A projected line of 12 fields,
    // read from field 5 on, has 12 - 5 - 2 = 5 of them. Whether that is the right number is known
    // only once the type is found, in checkAgainstType.
    r.parameterCount = static_cast<int32_t>(p.count() - first - 2);
    for (int32_t i = 0; i < r.parameterCount; ++i)
      r.parameter[i] = p.number(first + 2 + static_cast<std::size_t>(i), "parameter value");
  }

  void addProjected(const LineParser& p) {
    p.expectFields(7, 7 + kMaxProjectionParameters);
    image::Projected r{};
    r.code = p.recordCode(1, "projected code");
    r.name = textOf(p.name(2, "projected name"));
    r.geoCoorSysCode = p.integer(3, "geographic code");
    r.projectionType = p.integer(4, "projection type");
    readUnitAndValues(p, 5, r);
    addUnique(p, image_.projected, projectedAt_, r, r.code);
    // One entry for each projected record and none for definitions, so the size of this list later
    // tells where the records end and the definitions begin.
    projectedWhere_.push_back(whereOf(p));
  }

  void addDefinition(const LineParser& p) {
    p.expectFields(5, 5 + kMaxProjectionParameters);
    // A definition writes neither name nor projection type; resolveProjected copies both from the
    // record with the same code. It waits in definitions_ because that record may come later.
    image::Projected r{};
    r.code = p.integer(1, "projected code");
    r.geoCoorSysCode = p.integer(2, "geographic code");
    readUnitAndValues(p, 3, r);
    r.otherDefinition = true;
    definitions_.push_back({r, whereOf(p)});
  }

  void addAlias(const LineParser& p) {
    p.expectFields(4, 4);
    const std::string_view kind = p.field(1);
    const int32_t code = p.integer(2, "alias code");
    const image::Alias alias{code, textOf(p.name(3, "alias name"))};
    // Aliases of these three kinds must follow their record, in the same file or an earlier one.
    // As the code is checked at once, they are kept without a place, and appendAliases can look
    // the code up without failing.
    const auto known = [&](const std::unordered_map<int32_t, std::size_t>& index) {
      if (!index.count(code))
        p.fail("alias of unknown " + std::string(kind) + " " + std::to_string(code));
    };
    if (kind == "spheroid") {
      known(spheroidAt_);
      spheroidAliases_.push_back(alias);
    } else if (kind == "datum") {
      known(datumAt_);
      datumAliases_.push_back(alias);
    } else if (kind == "geographic") {
      known(geographicAt_);
      geographicAliases_.push_back(alias);
    } else if (kind == "projected") {
      // A projected record may come later in the file.
      projectedAliases_.push_back({alias, whereOf(p)});
    } else {
      p.fail("alias of unknown kind " + quoted(kind) +
             " (spheroid, datum, geographic or projected)");
    }
  }

  void addAbout(const LineParser& p) {
    // The count includes the kind itself, so the two accepted forms are 6 fields and, with the
    // five fields of an area, 11.
    if (p.count() != 6 && p.count() != 11)
      p.fail("about record needs 5 fields after the kind, or 10 with an area, has " +
             std::to_string(p.count() - 1));
    image::About r{};
    const std::string_view kind = p.field(1);
    if (kind != "geographic" && kind != "projected")
      p.fail("about of unknown kind " + quoted(kind) + " (geographic or projected)");
    r.projected = kind == "projected";
    r.code = p.integer(2, "about code");
    const Authority authority = authorityOf(p, 3);
    r.esri = authority.esri;
    // A bare "EPSG" or "ESRI" means that the authority uses the catalogue's code; "ESRI:102100"
    // gives the authority's own code instead.
    r.authorityCode = authority.code.value_or(r.code);
    const std::string_view status = p.field(4);
    if (status != "live" && status != "deprecated")
      p.fail("status " + quoted(status) + " is neither live nor deprecated");
    r.deprecated = status == "deprecated";
    r.name = textOf(p.name(5, "system name"));
    if (p.count() == 11) readArea(p, 6, r);
    // The system may be defined further on, so its code is checked in resolveAliasesAndAbouts.
    abouts_.push_back({r, whereOf(p)});
  }

  void addExtent(const LineParser& p) {
    p.expectFields(6, 6);
    image::Extent r{};
    r.code = p.integer(1, "extent code");
    r.xmin = p.number(2, "xmin");
    r.ymin = p.number(3, "ymin");
    r.xmax = p.number(4, "xmax");
    r.ymax = p.number(5, "ymax");
    // Both sides must have a length above zero: equal bounds are refused, and so is a NaN, because
    // the test is negated as a whole.
    if (!(r.xmin < r.xmax && r.ymin < r.ymax))
      p.fail("an extent needs xmin below xmax and ymin below ymax");
    extents_.push_back({r, whereOf(p)});
  }

  void addReplaced(const LineParser& p) {
    p.expectFields(5, 5);
    image::Replacement r{};
    r.projected = systemKind(p, "replaced");
    r.code = p.integer(2, "replaced code");
    const Authority authority = authorityOf(p, 3);
    // Unlike an about, a replacement has no catalogue code of its successor to fall back on. The
    // code read from field 2 is that of the system being replaced.
    if (!authority.code) p.fail("a replacement needs its authority's code: EPSG:N or ESRI:N");
    r.esri = authority.esri;
    r.authorityCode = *authority.code;
    r.name = textOf(p.name(4, "replacement name"));
    replacements_.push_back({r, whereOf(p)});
  }

  void addOtherName(const LineParser& p) {
    p.expectFields(4, 4);
    image::OtherName r{};
    r.projected = systemKind(p, "othername");
    const Authority authority = authorityOf(p, 2);
    if (!authority.code) p.fail("an other name needs its authority's code: EPSG:N or ESRI:N");
    r.esri = authority.esri;
    r.authorityCode = *authority.code;
    r.name = textOf(p.name(3, "other name"));
    // Goes straight into the image, as it refers to an authority's code and not to a record of the
    // catalogue. Its position in this table is what indexSystemNames stores, so the order must not
    // change afterwards.
    image_.otherNames.push_back(r);
  }

  // A system of a projection the host has no type for: its authority, status, names,
  // geographic system, method, unit, replacement ("-" for none) and area ("-" five times for
  // none), then each parameter's name and value.
  void addUnheld(const LineParser& p) {
    // The kind, eight fields from authority to unit factor, one for the replacement and five for
    // the area: 1 + 8 + 1 + 5 = 15. Parameters begin at field 15.
    constexpr std::size_t kFixed = 15;
    p.expectFields(kFixed, kFixed + 2 * image::kMaxUnheldParameters);
    // A line of 19 fields has two parameters; one of 18 would leave a name without its value.
    if ((p.count() - kFixed) % 2 != 0) p.fail("an unheld parameter needs its name and its value");
    image::Unheld r{};
    const Authority authority = authorityOf(p, 1);
    if (!authority.code) p.fail("an unheld system needs its authority's code: EPSG:N or ESRI:N");
    r.esri = authority.esri;
    r.authorityCode = *authority.code;
    const std::string_view status = p.field(2);
    if (status != "live" && status != "deprecated")
      p.fail("status " + quoted(status) + " is neither live nor deprecated");
    r.deprecated = status == "deprecated";
    r.name = textOf(p.name(3, "system name"));
    r.esriName = textOf(p.name(4, "ESRI name"));
    r.geoCoorSysCode = p.integer(5, "geographic code");
    r.projection = textOf(p.name(6, "projection name"));
    r.unitName = textOf(p.name(7, "unit name"));
    r.unit = p.positive(8, "unit factor");
    if (p.field(9) != "-") {
      const Authority replacement = authorityOf(p, 9);
      if (!replacement.code) p.fail("a replacement needs its authority's code: EPSG:N or ESRI:N");
      r.replaced = true;
      r.replacementEsri = replacement.esri;
      r.replacementCode = *replacement.code;
    }
    // The area's name field alone decides: with "-" there, the four fields after it are not read.
    if (p.field(10) != "-") readArea(p, 10, r);
    // All unheld systems share one parameter table. Each row keeps its start there and its number
    // of parameters, so the start must be taken before the loop adds any. If the table holds 7 and
    // this line has 2, the row gets start 7 and count 2, and the next row starts at 9.
    r.firstParameter = static_cast<uint32_t>(image_.unheldParameters.size());
    r.parameterCount = static_cast<uint32_t>((p.count() - kFixed) / 2);
    for (std::size_t i = kFixed; i < p.count(); i += 2)
      image_.unheldParameters.push_back(
          {textOf(p.name(i, "parameter name")), p.number(i + 1, "parameter value")});
    image_.unheld.push_back(r);
    unheldWhere_.push_back(whereOf(p));
  }

  // The box of an unheld system's area of use in its own coordinates: its authority's code,
  // then xmin, ymin, xmax and ymax as an extent gives them.
  void addUnheldExtent(const LineParser& p) {
    p.expectFields(6, 6);
    const Authority authority = authorityOf(p, 1);
    if (!authority.code) p.fail("an unheld extent needs its authority's code: EPSG:N or ESRI:N");
    UnheldExtent r{authority.esri, *authority.code, {}};
    // An unheld system is known by its authority's code alone, so the box's own code carries
    // nothing; resolveUnheld copies just the four bounds.
    r.box.code = 0;
    r.box.xmin = p.number(2, "xmin");
    r.box.ymin = p.number(3, "ymin");
    r.box.xmax = p.number(4, "xmax");
    r.box.ymax = p.number(5, "ymax");
    if (!(r.box.xmin < r.box.xmax && r.box.ymin < r.box.ymax))
      p.fail("an extent needs xmin below xmax and ymin below ymax");
    unheldExtents_.push_back({r, whereOf(p)});
  }

  void resolveUnheld() {
    for (std::size_t i = 0; i < image_.unheld.size(); ++i) {
      image::Unheld& u = image_.unheld[i];
      const auto at = geographicAt_.find(u.geoCoorSysCode);
      if (at == geographicAt_.end())
        failAt(unheldWhere_[i], "unheld system refers to unknown geographic system " +
                                    std::to_string(u.geoCoorSysCode));
      // Rows of records do not move when aliases are appended behind them, so the position noted
      // while reading is still right.
      u.geographicRow = static_cast<uint32_t>(at->second);
    }
    // Each unheld extent must be of an unheld system, one for each.
    for (const Noted<UnheldExtent>& e : unheldExtents_) {
      const auto of = [&](const image::Unheld& u) {
        return u.esri == e.row.esri && u.authorityCode == e.row.authorityCode;
      };
      const auto at = std::find_if(image_.unheld.begin(), image_.unheld.end(), of);
      const std::string name =
          std::string(e.row.esri ? "ESRI:" : "EPSG:") + std::to_string(e.row.authorityCode);
      if (at == image_.unheld.end()) failAt(e.where, "extent of unknown unheld system " + name);
      // hasExtent doubles as the mark that an extent has been given, which is how a second one for
      // the same system is noticed.
      if (at->hasExtent) failAt(e.where, "duplicate extent of unheld system " + name);
      at->hasExtent = true;
      at->xmin = e.row.box.xmin;
      at->ymin = e.row.box.ymin;
      at->xmax = e.row.box.xmax;
      at->ymax = e.row.box.ymax;
    }
  }

  // Whether field 1 of a record of what names a projected system, else a geographic one.
  static bool systemKind(const LineParser& p, const char* what) {
    const std::string_view kind = p.field(1);
    if (kind != "geographic" && kind != "projected")
      p.fail(std::string(what) + " of unknown kind " + quoted(kind) + " (geographic or projected)");
    return kind == "projected";
  }

  struct Authority {
    bool esri;
    std::optional<int32_t> code;  // the authority's own code, when written
  };

  // An authority field: "EPSG" or "ESRI", or either followed by ":" and the authority's
  // own code.
  static Authority authorityOf(const LineParser& p, std::size_t i) {
    // "EPSG" gives no code and "EPSG:3857" gives 3857. "EPSG:" fails, because the empty text after
    // the colon is no integer, and "EPSG:0" fails because codes start at 1. Callers that need a
    // code test for it themselves.
    const std::string_view field = p.field(i);
    const std::string_view name = field.substr(0, field.find(':'));
    if (name != "EPSG" && name != "ESRI")
      p.fail("authority " + quoted(field) + " is neither EPSG nor ESRI");
    Authority authority{name == "ESRI", std::nullopt};
    // Without a colon the name is the whole field. Returning here also keeps the substr below from
    // starting past the field's end.
    if (name.size() == field.size()) return authority;
    const std::string_view code = field.substr(name.size() + 1);
    authority.code = parseInt32(code);
    if (!authority.code) p.fail("authority code " + quoted(code) + " is not a 32-bit integer");
    if (*authority.code <= 0)
      p.fail("authority code " + std::to_string(*authority.code) + " must be above 0");
    return authority;
  }

  // Takes the address of the name that the parser refers to, so that name has to outlive the
  // parser, which is gone when addLine returns.
  static Where whereOf(const LineParser& p) { return {&p.file(), p.line()}; }

  [[noreturn]] static void failAt(const Where& where, const std::string& reason) {
    throw CatalogueError(*where.file + ":" + std::to_string(where.line) + ": " + reason);
  }

  // An alias is a full copy of its record under another name, marked as an alias. Code, values and
  // definition class are the record's, so whoever finds a row by name can use it without a further
  // lookup. The index by code is left alone and goes on pointing at the record.
  template <class Row>
  static void appendAliases(std::vector<Row>& rows, const std::vector<image::Alias>& aliases,
                            const std::unordered_map<int32_t, std::size_t>& index) {
    rows.reserve(rows.size() + aliases.size());
    for (const image::Alias& a : aliases) {
      Row alias = rows[index.at(a.code)];
      alias.name = a.name;
      alias.alias = true;
      rows.push_back(alias);
    }
  }

  void resolveGeographicReferences() const {
    for (std::size_t i = 0; i < image_.datums.size(); ++i) {
      const int32_t spheroid = image_.datums[i].spheroidCode;
      // -1 is a datum without a spheroid, not a reference.
      if (spheroid != -1 && !spheroidAt_.count(spheroid))
        failAt(datumWhere_[i], "datum refers to unknown spheroid " + std::to_string(spheroid));
    }
    for (std::size_t i = 0; i < image_.geographic.size(); ++i) {
      const int32_t datum = image_.geographic[i].datumCode;
      if (!datumAt_.count(datum))
        failAt(geographicWhere_[i],
               "geographic system refers to unknown datum " + std::to_string(datum));
    }
  }

  // Gives each geographic system its definition class: systems of one class have the same
  // datum, prime meridian and angular unit.
  void classifyGeographic() {
    // Only systems on the same datum can share a class, so each is compared with the earlier ones
    // of its datum instead of with all. The counter runs over all datums, which keeps class
    // numbers distinct: for systems on datums A, B and A, the third defined like the first, the
    // classes are 0, 1 and 0.
    std::unordered_map<int32_t, std::vector<std::size_t>> ofDatum;
    int32_t classes = 0;
    for (std::size_t i = 0; i < image_.geographic.size(); ++i) {
      image::Geographic& g = image_.geographic[i];
      std::vector<std::size_t>& same = ofDatum[g.datumCode];
      for (const std::size_t j : same)
        if (sameGeographicDefinition(image_.geographic[j], g))
          g.definitionClass = image_.geographic[j].definitionClass;
      // No earlier system of this datum is defined alike, so this one opens a new class.
      if (g.definitionClass < 0) g.definitionClass = classes++;
      same.push_back(i);
    }
  }

  // The datums by the plain forms of their names and aliases, which join the pool.
  void indexDatumNames() {
    // Sorting puts equal plain forms next to each other, in the order that the binary search of
    // datumsNamed expects. Being stable, it keeps table order among equal names, so a record's own
    // name comes before an alias.
    struct Named {
      std::string plain;
      int32_t code;
    };
    std::vector<Named> named;
    for (const image::Datum& d : image_.datums)
      named.push_back(
          {plainName(std::string_view(image_.pool).substr(d.name.at, d.name.length), true),
           d.code});
    std::stable_sort(named.begin(), named.end(),
                     [](const Named& a, const Named& b) { return a.plain < b.plain; });
    image::Text plain{};
    std::vector<int32_t> codesOfName;
    for (std::size_t i = 0; i < named.size(); ++i) {
      if (i == 0 || named[i].plain != named[i - 1].plain) {
        // The plain form is written to the pool once, at its present end, and all rows of this
        // name share that text.
        plain = {static_cast<uint32_t>(image_.pool.size()),
                 static_cast<uint32_t>(named[i].plain.size())};
        image_.pool += named[i].plain;
        codesOfName.clear();
      }
      // A datum whose name and alias have one plain form would otherwise be listed twice under it.
      // Entries with codes 7, 7 and 9 leave one row for 7 and one for 9.
      if (std::find(codesOfName.begin(), codesOfName.end(), named[i].code) != codesOfName.end())
        continue;
      codesOfName.push_back(named[i].code);
      image_.datumNames.push_back({plain, named[i].code});
    }
  }

  // Fails, at the place given, when the geographic system does not exist; resolveProjected calls
  // it for that check and drops the class.
  int32_t classOf(const Where& where, int32_t geographic) const {
    const auto found = geographicAt_.find(geographic);
    if (found == geographicAt_.end())
      failAt(where,
             "projected system refers to unknown geographic system " + std::to_string(geographic));
    return image_.geographic[found->second].definitionClass;
  }

  // Requires a known projection type and exactly as many values as it names. indexValues pairs
  // values with the type's names by position and relies on this.
  void checkAgainstType(const Where& where, const image::Projected& r) const {
    const auto type = projectionTypeAt_.find(r.projectionType);
    if (type == projectionTypeAt_.end())
      failAt(where, "projected system refers to unknown projection type " +
                        std::to_string(r.projectionType));
    const int32_t expected = image_.projectionTypes[type->second].parameterCount;
    if (r.parameterCount != expected)
      failAt(where, "projected system has " + std::to_string(r.parameterCount) +
                        " values, its projection type names " + std::to_string(expected));
  }

  // Checks each projected record and gives each definition the name and type of its
  // record; the definitions then follow the records.
  void resolveProjected() {
    // The first loop checks records alone, as definitions are not in the table yet. A definition
    // gets its name and type before it is checked, because the check of its values needs the type.
    for (std::size_t i = 0; i < image_.projected.size(); ++i) {
      classOf(projectedWhere_[i], image_.projected[i].geoCoorSysCode);
      checkAgainstType(projectedWhere_[i], image_.projected[i]);
    }
    for (Noted<image::Projected>& d : definitions_) {
      const auto primary = projectedAt_.find(d.row.code);
      if (primary == projectedAt_.end())
        failAt(d.where, "definition of unknown projected system " + std::to_string(d.row.code));
      // A reference into image_.projected, which must therefore not grow inside this loop; the
      // definitions are appended in a loop of their own below.
      const image::Projected& record = image_.projected[primary->second];
      d.row.name = record.name;
      d.row.projectionType = record.projectionType;
      classOf(d.where, d.row.geoCoorSysCode);
      checkAgainstType(d.where, d.row);
    }
    // Definitions go behind all records, in file order. The positions in projectedAt_ stay valid,
    // and the first projectedWhere_.size() rows are still exactly the records.
    for (const Noted<image::Projected>& d : definitions_) image_.projected.push_back(d.row);
  }

  // Each row that refers to another record by code also holds that record's row, so that
  // following a reference is no search. Aliases carry the rows of their records.
  void linkRows() {
    // Each at() finds its code, since the earlier steps have refused unknown ones; the -1 of a
    // datum without a spheroid is carried over as the row.
    for (image::Datum& d : image_.datums)
      d.spheroidRow =
          d.spheroidCode == -1 ? -1 : static_cast<int32_t>(spheroidAt_.at(d.spheroidCode));
    for (image::Geographic& g : image_.geographic)
      g.datumRow = static_cast<uint32_t>(datumAt_.at(g.datumCode));
    for (image::Projected& r : image_.projected)
      r.geographicRow = static_cast<uint32_t>(geographicAt_.at(r.geoCoorSysCode));
  }

  // The positions of the first count rows, sorted by key (stable, so file order within
  // one key).
  template <class Index, class Row, class Key>
  static void indexRows(std::vector<Index>& index, const std::vector<Row>& rows, std::size_t count,
                        Key&& key) {
    // Sorts positions and not rows, so the table keeps its order. Rows with codes 30, 10 and 20
    // give the index 1, 2, 0. A count below the table's size leaves its tail out of the index.
    index.resize(count);
    for (std::size_t i = 0; i < count; ++i) index[i].row = static_cast<uint32_t>(i);
    std::stable_sort(index.begin(), index.end(), [&](const Index& a, const Index& b) {
      return key(rows[a.row]) < key(rows[b.row]);
    });
  }

  // The records by code, and the geographic systems by datum; aliases stand after the
  // records, so the first rows of each table are the records.
  void indexByCode() {
    // The maps by code hold records only, so their sizes give the number of rows before the
    // aliases. An alias in these indexes would put a second row under its record's code.
    const auto code = [](const auto& r) { return r.code; };
    indexRows(image_.spheroidsByCode, image_.spheroids, spheroidAt_.size(), code);
    indexRows(image_.datumsByCode, image_.datums, datumAt_.size(), code);
    indexRows(image_.geographicByCode, image_.geographic, geographicAt_.size(), code);
    indexRows(image_.geographicByDatum, image_.geographic, geographicAt_.size(),
              [](const image::Geographic& r) { return r.datumCode; });
  }

  void indexProjected() {
    // Definitions share their record's code and are left out, so a search by code lands on the
    // record.
    indexRows(image_.projectedByCode, image_.projected, projectedWhere_.size(),
              [](const image::Projected& r) { return r.code; });

    std::vector<std::pair<int64_t, uint32_t>> keyed(image_.projected.size());
    for (std::size_t i = 0; i < keyed.size(); ++i) {
      const image::Projected& r = image_.projected[i];
      const int32_t definitionClass = image_.geographic[r.geographicRow].definitionClass;
      // Records and definitions alike go into buckets, keyed by the definition class of their
      // geographic system and by projection type. Two records on different geographic codes fall
      // together when those systems are defined alike.
      keyed[i] = {image::bucketKey(definitionClass, r.projectionType), static_cast<uint32_t>(i)};
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) {
      // A new key opens a bucket at the present position, and each row then adds one to the last
      // bucket. Sorted keys A, A, B give the buckets {A, 0, 2} and {B, 2, 1}, whose ranges lie one
      // after another in bucketRows.
      if (i == 0 || keyed[i].first != keyed[i - 1].first)
        image_.buckets.push_back({keyed[i].first, static_cast<uint32_t>(i), 0});
      ++image_.buckets.back().count;
      image_.bucketRows.push_back({keyed[i].second});
    }
  }

  // Every projected row once at each position of its values, in a run of its type and
  // position (and unit, at a linear position), in order of the value there.
  void indexValues() {
    // One row of the table for each value of each projected row: a system with five values appears
    // five times, once in the run of each position.
    struct Keyed {
      int32_t type, position;
      double unit, value;
      uint32_t row;
    };
    std::vector<Keyed> keyed;
    for (std::size_t i = 0; i < image_.projected.size(); ++i) {
      const image::Projected& r = image_.projected[i];
      const image::ProjectionType& type =
          image_.projectionTypes[projectionTypeAt_.at(r.projectionType)];
      for (int32_t at = 0; at < r.parameterCount; ++at) {
        const image::Text name = type.parameterName[at];
        const bool linear =
            kindOfParameter(std::string_view(image_.pool).substr(name.at, name.length)) ==
            ParameterKind::Linear;
        // Lengths are comparable only within one unit, so the unit takes part in the key there. At
        // other positions 0.0 stands in its place, which brings rows of all units together in one
        // run.
        keyed.push_back({r.projectionType, at, linear ? r.unit : 0.0, r.parameter[at],
                         static_cast<uint32_t>(i)});
      }
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
      return std::tie(a.type, a.position, a.unit, a.value) <
             std::tie(b.type, b.position, b.unit, b.value);
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) {
      const Keyed& k = keyed[i];
      // A run ends when type, position or unit changes, never at a new value. Within it the values
      // ascend, as the sort compares them last.
      if (i == 0 || k.type != keyed[i - 1].type || k.position != keyed[i - 1].position ||
          k.unit != keyed[i - 1].unit)
        image_.valueRuns.push_back({k.type, k.position, k.unit, static_cast<uint32_t>(i), 0});
      ++image_.valueRuns.back().count;
      // valueRows and valueKeys go in step: entry i of one belongs to entry i of the other, and a
      // run's start and count apply to both.
      image_.valueRows.push_back({k.row, image_.projected[k.row].geographicRow});
      image_.valueKeys.push_back({k.value});
    }
  }

  // The projected aliases and the abouts were held back because their system could come later in
  // the text; by now every code is known. The aliases stay in a table of their own and are not
  // appended to the projected rows, unlike those of the other kinds.
  void resolveAliasesAndAbouts() {
    for (const Noted<image::Alias>& a : projectedAliases_) {
      if (!projectedAt_.count(a.row.code))
        failAt(a.where, "alias of unknown projected " + std::to_string(a.row.code));
      image_.projectedAliases.push_back(a.row);
    }
    // Brings the names of one system together; a stable sort keeps them in file order.
    std::stable_sort(image_.projectedAliases.begin(), image_.projectedAliases.end(),
                     [](const image::Alias& a, const image::Alias& b) { return a.code < b.code; });
    for (const Noted<image::About>& a : abouts_) {
      const bool known =
          a.row.projected ? projectedAt_.count(a.row.code) : geographicAt_.count(a.row.code);
      if (!known)
        failAt(a.where, std::string(a.row.projected ? "about unknown projected system "
                                                    : "about unknown geographic system ") +
                            std::to_string(a.row.code));
      image_.abouts.push_back(a.row);
    }
    std::stable_sort(image_.abouts.begin(), image_.abouts.end(), aboutBefore);
    // Made after the sort, so that key i belongs to about i.
    for (const image::About& a : image_.abouts)
      image_.aboutKeys.push_back({image::systemKeyOf(a.projected, a.code)});
  }

  // Geographic systems come first, as false sorts before true, then by code. A code may occur in
  // both kinds, so the code alone would not tell systems apart.
  static bool aboutBefore(const image::About& a, const image::About& b) {
    return std::make_pair(a.projected, a.code) < std::make_pair(b.projected, b.code);
  }

  // Each replacement must be of a system that an about record calls deprecated.
  void resolveReplacements() {
    for (const Noted<image::Replacement>& r : replacements_) {
      const char* kind = r.row.projected ? "projected" : "geographic";
      // Only the two members that aboutBefore compares need a value for the search.
      image::About key{};
      key.code = r.row.code;
      key.projected = r.row.projected;
      const auto about =
          std::lower_bound(image_.abouts.begin(), image_.abouts.end(), key, aboutBefore);
      // lower_bound gives the first about not before the key; when the key is before it, that
      // about belongs to another system. Where a system has several abouts, the first in file
      // order is the one tested.
      if (about == image_.abouts.end() || aboutBefore(key, *about))
        failAt(r.where, std::string("replacement of a ") + kind +
                            " system without an about record: " + std::to_string(r.row.code));
      if (!about->deprecated)
        failAt(r.where, std::string("replacement of the live ") + kind + " system " +
                            std::to_string(r.row.code) + " (its about record says live)");
      image_.replacements.push_back(r.row);
    }
    // The same order as the abouts; the replacements of one system stay together in file order.
    std::stable_sort(image_.replacements.begin(), image_.replacements.end(),
                     [](const image::Replacement& a, const image::Replacement& b) {
                       return std::make_pair(a.projected, a.code) <
                              std::make_pair(b.projected, b.code);
                     });
  }

  // Each extent must be of a projected record, one for each.
  void resolveExtents() {
    for (const Noted<image::Extent>& e : extents_) {
      if (!projectedAt_.count(e.row.code))
        failAt(e.where, "extent of unknown projected system " + std::to_string(e.row.code));
      image_.extents.push_back(e.row);
    }
    const auto byCode = [](const image::Extent& a, const image::Extent& b) {
      return a.code < b.code;
    };
    std::stable_sort(image_.extents.begin(), image_.extents.end(), byCode);
    // After the sort, two extents of one system are neighbours, so comparing neighbours finds any
    // duplicate.
    const auto repeated = std::adjacent_find(
        image_.extents.begin(), image_.extents.end(),
        [](const image::Extent& a, const image::Extent& b) { return a.code == b.code; });
    if (repeated != image_.extents.end()) {
      const int32_t code = repeated->code;
      // The sorted rows no longer know their places, so the held-back list is searched from its
      // end. The error then points at the last extent written for that code, not at the first,
      // which was fine when it was read.
      const auto second = std::find_if(extents_.rbegin(), extents_.rend(),
                                       [&](const auto& e) { return e.row.code == code; });
      failAt(second->where, "duplicate extent of projected system " + std::to_string(code));
    }
  }

  // The geographic and projected systems by the plain forms of their names, aliases and
  // authority's names, then the other names; the plain forms join the pool.
  void indexSystemNames() {
    // code is TavrixCode::Undefined for an entry from the other names, and only then does other
    // mean anything: it is the position in image_.otherNames.
    struct Named {
      bool projected;
      std::string plain;
      int32_t code;
      uint32_t other;
    };
    std::vector<Named> named;
    const auto plainOf = [&](image::Text t) {
      return plainName(std::string_view(image_.pool).substr(t.at, t.length));
    };
    // This table already contains the aliases, so they need no loop of their own here, as the
    // projected ones do.
    for (const image::Geographic& g : image_.geographic)
      named.push_back({false, plainOf(g.name), g.code, 0});
    // Stops before the definitions, which bear the name and code of their record and would add
    // nothing.
    for (std::size_t i = 0; i < projectedWhere_.size(); ++i)
      named.push_back({true, plainOf(image_.projected[i].name), image_.projected[i].code, 0});
    for (const Noted<image::Alias>& a : projectedAliases_)
      named.push_back({true, plainOf(a.row.name), a.row.code, 0});
    // The authority's own name ("WGS 84" for the catalogue's "GCS WGS 1984") names it too.
    for (const image::About& a : image_.abouts)
      named.push_back({a.projected, plainOf(a.name), a.code, 0});
    for (std::size_t i = 0; i < image_.otherNames.size(); ++i) {
      const image::OtherName& o = image_.otherNames[i];
      named.push_back(
          {o.projected, plainOf(o.name), TavrixCode::Undefined, static_cast<uint32_t>(i)});
    }
    // Geographic entries come first, since false sorts before true; the Contents constructor
    // splits the table at that border. The stable sort keeps the order of the loops above within
    // one name: own names, aliases, authority's names, other names.
    std::stable_sort(named.begin(), named.end(), [](const Named& a, const Named& b) {
      return std::tie(a.projected, a.plain) < std::tie(b.projected, b.plain);
    });
    // Two entries are one when they name the same catalogue system, or other names the
    // same authority's code.
    const auto same = [&](const Named& a, const Named& b) {
      // Undefined against a real code also ends here, so an other name is never merged with a
      // catalogue system. Two real codes are enough to compare because entries meet only within
      // one kind.
      if (a.code != b.code) return false;
      if (a.code != TavrixCode::Undefined) return true;
      const image::OtherName &x = image_.otherNames[a.other], &y = image_.otherNames[b.other];
      return x.esri == y.esri && x.authorityCode == y.authorityCode;
    };
    image::Text plain{};
    std::size_t first = 0;
    for (std::size_t i = 0; i < named.size(); ++i) {
      // The kind is part of the test: a geographic and a projected system of the same plain name
      // start separate groups, each with its own text in the pool.
      if (i == 0 || named[i].projected != named[i - 1].projected ||
          named[i].plain != named[i - 1].plain) {
        plain = {static_cast<uint32_t>(image_.pool.size()),
                 static_cast<uint32_t>(named[i].plain.size())};
        image_.pool += named[i].plain;
        first = i;
      }
      bool repeated = false;
      // Compares with every earlier entry of the same name, including dropped ones. The first of
      // equal entries is kept, so the order of the sort decides which one stays.
      for (std::size_t j = first; j < i && !repeated; ++j) repeated = same(named[j], named[i]);
      if (repeated) continue;
      image_.systemNames.push_back({plain, named[i].projected, named[i].code, named[i].other});
    }
  }

  // The caller's image, filled in place. Its pool must hold the complete text before the first
  // line is added, as textOf measures offsets from the pool's start.
  OwnedCatalogueImage& image_;
  // From code to the position of the record in its table, never to an alias or a further
  // definition. The number of entries is therefore the number of records.
  std::unordered_map<int32_t, std::size_t> spheroidAt_, datumAt_, geographicAt_, projectionTypeAt_,
      projectedAt_;
  std::vector<image::Alias> spheroidAliases_, datumAliases_, geographicAliases_;
  // Each runs in step with the records of its table: entry i is the place of record i.
  std::vector<Where> datumWhere_, geographicWhere_, projectedWhere_;
  std::vector<Noted<image::Projected>> definitions_;
  std::vector<Noted<image::Alias>> projectedAliases_;
  std::vector<Noted<image::About>> abouts_;
  std::vector<Noted<image::Replacement>> replacements_;
  // In step with image_.unheld.
  std::vector<Where> unheldWhere_;
  std::vector<Noted<image::Extent>> extents_;
  // An unheld system's extent, until every unheld record is read.
  struct UnheldExtent {
    bool esri;
    int32_t authorityCode;
    image::Extent box;
  };
  std::vector<Noted<UnheldExtent>> unheldExtents_;
};

template <class Row>
Rows<Row> rowsOf(const std::vector<Row>& rows) {
  return {rows.data(), rows.size()};
}

}  // namespace

// The result points into this object and copies no rows. It holds as long as this object lives and
// neither the pool nor a table changes.
CatalogueImage OwnedCatalogueImage::view() const {
  CatalogueImage image;
  image.pool = pool.data();
  forEachTable([](const char*, auto& rows, const auto& owned) { rows = rowsOf(owned); }, image,
               *this);
  return image;
}

CatalogueText readCatalogueText(const std::string& path) {
  // Binary mode gives the bytes as they are on every platform; addLine takes care of a CR before
  // the line end.
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr)
    throw CatalogueError(path + ": cannot open the catalogue: " + std::strerror(errno));
  CatalogueText read{path, {}};
  char buffer[1 << 16];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) read.text.append(buffer, n);
  // The error number is saved before fclose, which may set errno itself. The file is closed on
  // both paths before anything is thrown.
  const int error = std::ferror(file) ? errno : 0;
  std::fclose(file);
  if (error != 0)
    throw CatalogueError(path + ": cannot read the catalogue: " + std::strerror(error));
  return read;
}

OwnedCatalogueImage readCatalogueTexts(const std::vector<CatalogueText>& files) {
  OwnedCatalogueImage image;
  // One pool for all files, each ending in a line end, so that every name is a run of it.
  std::size_t size = 0;
  // One more byte for each file leaves room for the line end that may be added.
  for (const CatalogueText& file : files) size += file.text.size() + 1;
  image.pool.reserve(size);
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  for (const CatalogueText& file : files) {
    // A span covers the file's own text without an added line end, so that lines are cut and
    // counted within each file by itself.
    spans.emplace_back(image.pool.size(), file.text.size());
    image.pool += file.text;
    if (!file.text.empty() && file.text.back() != '\n') image.pool += '\n';
  }
  // Tested before any row is made, because textOf narrows offsets and lengths to 32 bits.
  if (image.pool.size() > UINT32_MAX) throw CatalogueError("a catalogue holds at most 4 GiB");

  CatalogueBuilder builder(image);
  for (std::size_t f = 0; f < files.size(); ++f) {
    std::string_view text(image.pool.data() + spans[f].first, spans[f].second);
    std::size_t lineNumber = 0;
    while (!text.empty()) {
      const std::size_t newline = text.find('\n');
      builder.addLine(files[f].name, ++lineNumber, text.substr(0, newline));
      if (newline == std::string_view::npos) break;
      text.remove_prefix(newline + 1);
    }
  }
  // After the last file, not after each one, so references may point forward into files added
  // later, except for the aliases that are checked as they are read.
  builder.finish();
  return image;
}

}  // namespace hostref
