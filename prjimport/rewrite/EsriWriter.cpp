#include "rewrite/EsriWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ArcPrjConvertor.h"
#include "host/PrjBase.h"
#include "prjcommon/AsciiCase.h"
#include "rewrite/CodedNames.h"
#include "rewrite/EsriNames.h"
#include "rewrite/NameCharacters.h"
#include "rewrite/PrimeMeridians.h"

namespace prjimport {
namespace {

using prjcommon::asciiUppered;

// Equal ignoring ASCII letter case, as the converter compares keywords and names.
bool sameNoCase(std::string_view a, std::string_view b) {
  return prjcommon::asciiEqualIgnoringCase(a, b);
}

// Appends the pieces one after another: the text grows once, and each piece is copied in.
void append(std::string& text, std::initializer_list<std::string_view> pieces) {
  std::size_t at = text.size();
  std::size_t size = at;
  for (const std::string_view piece : pieces) size += piece.size();
  text.resize(size);
  for (const std::string_view piece : pieces) {
    piece.copy(text.data() + at, piece.size());
    at += piece.size();
  }
}

// The pieces one after another, made in one allocation.
std::string joined(std::initializer_list<std::string_view> pieces) {
  std::string text;
  append(text, pieces);
  return text;
}

// The bytes a name cannot carry in the converter's reading: a comma or bracket would end
// the name's element early, a quote the name; line breaks are dropped.
struct NameBreakers {
  bool breaks[256] = {};
  constexpr NameBreakers() {
    for (const char c : {',', '[', ']', '"', '\r', '\n'})
      breaks[static_cast<unsigned char>(c)] = true;
  }
};
constexpr NameBreakers kNameBreakers;

bool endsANameEarly(char c) { return kNameBreakers.breaks[static_cast<unsigned char>(c)]; }

// The keywords the writer treats each its own way; every other is Other.
enum class Keyword {
  Authority,
  Axis,
  CompdCs,
  Datum,
  Extension,
  Geogcs,
  Linunit,
  Parameter,
  Primem,
  Projcs,
  Projection,
  Spheroid,
  Unit,
  Vertcs,
  Other
};

// An element's keyword, in any letter case: only those of its length are compared.
Keyword keywordOf(const WktNode& element) {
  struct Named {
    std::string_view text;
    Keyword keyword;
  };
  static constexpr Named kFour[] = {{"UNIT", Keyword::Unit}, {"AXIS", Keyword::Axis}};
  static constexpr Named kFive[] = {{"DATUM", Keyword::Datum}};
  static constexpr Named kSix[] = {{"GEOGCS", Keyword::Geogcs},
                                   {"PRIMEM", Keyword::Primem},
                                   {"PROJCS", Keyword::Projcs},
                                   {"VERTCS", Keyword::Vertcs}};
  static constexpr Named kSeven[] = {{"LINUNIT", Keyword::Linunit}};
  static constexpr Named kEight[] = {{"SPHEROID", Keyword::Spheroid},
                                     {"COMPD_CS", Keyword::CompdCs}};
  static constexpr Named kNine[] = {{"AUTHORITY", Keyword::Authority},
                                    {"PARAMETER", Keyword::Parameter},
                                    {"EXTENSION", Keyword::Extension}};
  static constexpr Named kTen[] = {{"PROJECTION", Keyword::Projection}};
  const auto among = [&element](const auto& keywords) {
    for (const Named& named : keywords)
      if (sameNoCase(element.text, named.text)) return named.keyword;
    return Keyword::Other;
  };
  switch (element.text.size()) {
    case 4:
      return among(kFour);
    case 5:
      return among(kFive);
    case 6:
      return among(kSix);
    case 7:
      return among(kSeven);
    case 8:
      return among(kEight);
    case 9:
      return among(kNine);
    case 10:
      return among(kTen);
    default:
      return Keyword::Other;
  }
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number as WKT writes one: sign, digits with an optional point, exponent.
bool isDecimal(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponent = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == text.size();
}

// The value of a decimal as isDecimal takes one. Read in place; a value beyond a double's
// range is left to strtod, which gives it as its infinity or zero.
double valueOf(std::string_view decimal) {
  if (!decimal.empty() && decimal.front() == '+') decimal.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
  if (error == std::errc() && end == decimal.data() + decimal.size()) return value;
  return std::strtod(std::string(decimal).c_str(), nullptr);
}

// The converter's row of the name table for a projection name, or null; the first row
// whose name is looselyEqual when loosely.
const tagNameCode* nameTableRow(std::string_view name, bool loosely) {
  int rows = 0;
  const tagNameCode* table = ArcPrjConvertor::GetNameTable(rows);
  if (!loosely) {
    for (int i = 0; i < rows; ++i)
      if (sameNoCase(table[i].name, name)) return &table[i];
    return nullptr;
  }
  // The table's names hashed once, in its order: a lookup compares names of its hash only.
  static const std::vector<std::size_t> hashes = [table, rows] {
    std::vector<std::size_t> made;
    made.reserve(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) made.push_back(looseHash(table[i].name));
    return made;
  }();
  const std::size_t hash = looseHash(name);
  for (std::size_t i = 0; i < hashes.size(); ++i)
    if (hashes[i] == hash && looselyEqual(table[i].name, name)) return &table[i];
  return nullptr;
}

// Why the system cannot be written in ESRI's form unchanged, and where.
struct NotWritten {
  std::string reason;
  TextPlace place;
};

// What ESRI's form makes of a PROJCS's method and parameters. Its texts are views: of the
// tree read, or of tables and names that last as long as the program.
struct MethodPlan {
  std::string_view esriName;                // empty: no PROJECTION to write
  const tagPrjTypeTable* record = nullptr;  // the host's type of esriName, or null
  // The looseHash of each of the record's parameter names, made once for all the PARAMETERs.
  std::array<std::size_t, kMaxProjectionParameters> recordHashes{};
  // Method-specific names: the method's own, then the one its latitude decides.
  ParameterRenames methodRenames;
  std::optional<ParameterRename> latitudeRename;
  std::string_view addedName;   // a parameter ESRI writes that the file does not
  std::string_view addedValue;  // its value, as the file gives it elsewhere
  std::string_view addedFor;    // the method as the file names it, whose form adds it
  // The GEOGCS's SPHEROID, when the file writes its axis and flattening as numbers; they
  // are read only for a parameter that may give them again.
  const WktNode* spheroid = nullptr;
  // The pole a polar system's grid is centred on: 1 north, -1 south, 0 for another system.
  int pole = 0;
};

// The first child element of node with the keyword, or null.
const WktNode* childElement(const WktNode& node, Keyword keyword) {
  for (const WktNode& child : node.children)
    if (child.kind == WktNode::Kind::Element && keywordOf(child) == keyword) return &child;
  return nullptr;
}

// One degree in radians, the unit of a UNIT's factor.
constexpr double kDegree = 3.14159265358979323846 / 180.0;

// Room for a number written to 12 significant digits: a sign, the digits, a point and an
// exponent.
constexpr std::size_t kTwelveDigits = 24;

// Whether a UNIT's factor is that of the degree, as files write it to 15 or 16 digits.
bool isDegree(double factor) { return std::fabs(factor / kDegree - 1.0) <= 1e-9; }

// The direction an AXIS gives (EAST, NORTH, …), or empty when it gives none.
std::string_view directionOf(const WktNode& axis) {
  return axis.children.size() >= 2 && axis.children[1].kind == WktNode::Kind::Word
             ? axis.children[1].text
             : std::string_view();
}

// Whether two lengths are the same but for the rounding of their decimal digits.
bool sameLength(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::fabs(b); }

// Writes a tree in ESRI's form. A refusal is noted where it is met, and every step returns
// at once while one is noted, recording nothing more: the first refusal is the writer's.
class Writer {
 public:
  explicit Writer(EsriRewrite& result) : result_(result) {
    // Room for a system's text in ESRI's form, which is most often under a kilobyte.
    out_.reserve(1024);
  }

  // Writes the first root of reading into the result; why it could not, or nullopt.
  std::optional<NotWritten> write(const WktReading& reading) {
    const WktNode& first = reading.roots.front();
    const WktNode* system = &first;
    if (keywordOf(first) == Keyword::CompdCs) system = horizontalOf(first);
    if (system == nullptr) return std::move(refusal_);
    const Keyword root = keywordOf(*system);
    if (root == Keyword::Projcs) {
      projcs(*system);
    } else if (root == Keyword::Geogcs) {
      geogcs(*system, true);
    } else {
      refuse(joined({"a ", system->text,
                     " is neither a GEOGCS nor a PROJCS, the systems ESRI's form has"}),
             system->place);
    }
    if (refusal_) return std::move(refusal_);
    for (const WktNode* v : verticalAfterRoot_) vertical(*v);
    for (std::size_t i = 1; i < reading.roots.size(); ++i) {
      const WktNode& next = reading.roots[i];
      if (keywordOf(next) == Keyword::Vertcs) {
        vertical(next);
      } else {
        change(next.place, joined({"dropped the ", next.text, " after the root element"}));
      }
    }
    result_.text = std::move(out_);
    return std::nullopt;
  }

 private:
  // Notes why the system cannot be written, and where, unless a refusal is noted already.
  void refuse(std::string reason, TextPlace place) {
    if (!refusal_) refusal_ = NotWritten{std::move(reason), place};
  }

  void change(TextPlace place, std::string what) {
    result_.changes.push_back({place, std::move(what)});
  }

  // Writes the pieces one after another.
  void put(std::initializer_list<std::string_view> pieces) { append(out_, pieces); }

  // The quoted name that every element begins with, written as the converter can read it:
  // a comma or bracket would end the name's element early, a quote the name. A name that
  // needs none of that is the file's own text; another is kept by the writer. Empty, with
  // the refusal noted, for an element without one.
  std::string_view name(const WktNode& element) {
    if (element.children.empty() || element.children[0].kind == WktNode::Kind::Element) {
      refuse(joined({element.text, " has no quoted name"}), element.place);
      return {};
    }
    const WktNode& quoted = element.children[0];
    if (quoted.kind == WktNode::Kind::Word) return bareName(element);
    if (std::none_of(quoted.text.begin(), quoted.text.end(), endsANameEarly)) return quoted.text;
    std::string& written = names_.emplace_back();
    written.reserve(quoted.text.size());
    std::vector<std::string_view> what;
    bool lineBreak = false;
    auto note = [&what](std::string_view change) {
      if (std::find(what.begin(), what.end(), change) == what.end()) what.push_back(change);
    };
    for (const char c : quoted.text) {
      const char w = writtenNameCharacter(c);
      if (w == '\0') {
        lineBreak = true;
        continue;
      }
      written += w;
      if (w != c) note(nameCharacterChange(c));
    }
    std::string list;
    for (std::size_t i = 0; i < what.size(); ++i) {
      list += i == 0 ? " with " : ", ";
      list += what[i];
    }
    if (lineBreak) list += what.empty() ? " without its line break" : " and without its line break";
    change(quoted.place, joined({"name \"", quoted.text, "\" written", list}));
    return written;
  }

  // A name written without quotes (GEOGCS[GCS_WGS_1984,…]), which the converter reads as an
  // empty name: written in quotes. A number is no name.
  std::string_view bareName(const WktNode& element) {
    const WktNode& word = element.children[0];
    if (isDecimal(word.text)) {
      refuse(joined({element.text, " has no quoted name"}), element.place);
      return {};
    }
    change(word.place, joined({"name ", word.text, " written in quotes"}));
    return word.text;
  }

  // The number child at index of element, exactly as the file writes it. An element with
  // nothing inside has no name to tell it by, and that is its fault. Empty, with the refusal
  // noted, when there is no such number.
  std::string_view number(const WktNode& element, std::size_t index, std::string_view what) {
    if (element.children.empty()) {
      refuse(joined({element.text, " has no quoted name"}), element.place);
      return {};
    }
    if (index >= element.children.size() || element.children[index].kind != WktNode::Kind::Word ||
        !isDecimal(element.children[index].text)) {
      const TextPlace place =
          index < element.children.size() ? element.children[index].place : element.place;
      refuse(joined({element.text, " \"", element.children[0].text, "\" has no ", what,
                     " written as a number"}),
             place);
      return {};
    }
    return element.children[index].text;
  }

  // Children after the values an element has: AUTHORITY and the like are dropped; another
  // value would be lost, and so would a UNIT of the element's own, in which its value is
  // given and ESRI's form would read it in the unit around it.
  void dropTrailing(const WktNode& element, std::size_t values) {
    for (std::size_t i = values; i < element.children.size(); ++i) {
      const WktNode& child = element.children[i];
      if (child.kind != WktNode::Kind::Element) {
        refuse(joined({element.text, " \"", element.children[0].text, "\" has a value (",
                       child.text, ") ESRI's form has no place for"}),
               child.place);
        return;
      }
      if (keywordOf(child) == Keyword::Unit) {
        refuse(joined({element.text, " \"", element.children[0].text,
                       "\" has a UNIT of its own, which ESRI's form has no place for"}),
               child.place);
        return;
      }
      drop(child, element.text);
    }
  }

  // Whether a child of parent is an element; a bare value is refused: ESRI's form has no
  // place for it.
  bool requireElement(const WktNode& child, std::string_view parent) {
    if (child.kind == WktNode::Kind::Element) return true;
    refuse(joined({parent, " has a value (", child.text, ") ESRI's form has no place for"}),
           child.place);
    return false;
  }

  // A VERTCS is written after the root, where ESRI writes a compound system's vertical part.
  void moveVerticalAfterRoot(const WktNode& child) {
    verticalAfterRoot_.push_back(&child);
    change(child.place, "moved VERTCS after the root, as ESRI writes a compound system");
  }

  void drop(const WktNode& child, std::string_view parent) {
    constexpr std::string_view kDropped = "dropped ";
    constexpr std::string_view kOf = " (ESRI's ";
    std::string what = joined({kDropped, child.text, kOf, parent, " has no place for it)"});
    // The parent's keyword in capitals, made in place.
    const auto keyword = what.begin() + static_cast<std::ptrdiff_t>(kDropped.size() +
                                                                    child.text.size() + kOf.size());
    std::transform(keyword, keyword + static_cast<std::ptrdiff_t>(parent.size()), keyword,
                   prjcommon::asciiUpper);
    change(child.place, std::move(what));
  }

  // A root AUTHORITY is the file's claim; any other is dropped.
  void authority(const WktNode& node, bool root, std::string_view parent) {
    const bool named = node.children.size() == 2 &&
                       node.children[0].kind == WktNode::Kind::Quoted &&
                       node.children[1].kind != WktNode::Kind::Element;
    if (root && named && !result_.claim) {
      result_.claim = SystemClaim{std::string(node.children[0].text),
                                  std::string(node.children[1].text), node.place};
      change(node.place, joined({"kept AUTHORITY[\"", node.children[0].text, "\",\"",
                                 node.children[1].text, "\"] aside as the file's claim"}));
      return;
    }
    drop(node, parent);
  }

  // The horizontal system of a COMPD_CS; null, with the refusal noted, when it has none.
  const WktNode* horizontalOf(const WktNode& compound) {
    const WktNode* horizontal = nullptr;
    for (std::size_t i = 1; i < compound.children.size(); ++i) {
      const WktNode& child = compound.children[i];
      if (child.kind != WktNode::Kind::Element) continue;
      const Keyword keyword = keywordOf(child);
      if (horizontal == nullptr && (keyword == Keyword::Projcs || keyword == Keyword::Geogcs)) {
        horizontal = &child;
        const std::string_view compoundName =
            compound.children.empty() ? std::string_view() : compound.children[0].text;
        change(child.place, joined({"took the horizontal ", asciiUppered(child.text),
                                    " of the COMPD_CS \"", compoundName, "\""}));
      } else if (keyword == Keyword::Vertcs) {
        moveVerticalAfterRoot(child);
      } else {
        change(child.place, joined({"dropped the COMPD_CS's ", child.text}));
      }
    }
    if (horizontal == nullptr)
      refuse("the COMPD_CS has no horizontal GEOGCS or PROJCS", compound.place);
    return horizontal;
  }

  // An element's values are checked before its name, the last first: of a text with more
  // than one fault, the one told is the one the tool has always told.
  void geogcs(const WktNode& node, bool root) {
    const std::string_view named = name(node);
    if (refusal_) return;
    put({"GEOGCS[\"", named, "\""});
    for (std::size_t i = 1; i < node.children.size(); ++i) {
      const WktNode& child = node.children[i];
      if (!requireElement(child, "GEOGCS")) return;
      switch (keywordOf(child)) {
        case Keyword::Datum:
          datum(child);
          break;
        case Keyword::Primem:
          primem(child, node);
          break;
        case Keyword::Unit:
          unit(child);
          break;
        case Keyword::Authority:
          authority(child, root, "GEOGCS");
          break;
        case Keyword::Axis:
          axis(child, node, 0);
          break;
        case Keyword::Extension:
          extension(child, "GEOGCS");
          break;
        case Keyword::Vertcs:
          moveVerticalAfterRoot(child);
          break;
        case Keyword::Linunit:
          change(child.place, "dropped LINUNIT: the GEOGCS is written as its horizontal part");
          break;
        default:
          drop(child, "GEOGCS");
      }
      if (refusal_) return;
    }
    out_ += "]";
  }

  void datum(const WktNode& node) {
    const std::string_view named = name(node);
    if (refusal_) return;
    put({",DATUM[\"", named, "\""});
    for (std::size_t i = 1; i < node.children.size(); ++i) {
      const WktNode& child = node.children[i];
      if (!requireElement(child, "DATUM")) return;
      if (keywordOf(child) == Keyword::Spheroid) {
        spheroid(child);
        if (refusal_) return;
      } else {
        drop(child, "DATUM");
      }
    }
    out_ += "]";
  }

  void spheroid(const WktNode& node) {
    const std::string_view inverseFlattening = number(node, 2, "inverse flattening");
    if (refusal_) return;
    const std::string_view semiMajorAxis = number(node, 1, "semi-major axis");
    if (refusal_) return;
    const std::string_view named = name(node);
    if (refusal_) return;
    put({",SPHEROID[\"", named, "\",", semiMajorAxis, ",", inverseFlattening, "]"});
    dropTrailing(node, 3);
  }

  void unit(const WktNode& node) {
    const std::string_view factor = number(node, 1, "factor");
    if (refusal_) return;
    const std::string_view named = name(node);
    if (refusal_) return;
    put({",UNIT[\"", named, "\",", factor, "]"});
    dropTrailing(node, 2);
  }

  void primem(const WktNode& element, const WktNode& geogcs) {
    const std::string_view longitude = primeMeridianInDegrees(element, geogcs);
    if (refusal_) return;
    const std::string_view named = name(element);
    if (refusal_) return;
    put({",PRIMEM[\"", named, "\",", longitude, "]"});
    dropTrailing(element, 2);
  }

  // ESRI's form reads a prime meridian in degrees whatever the GEOGCS's unit, and GDAL writes
  // it so; OGC's WKT, as GeoTools writes it, gives it in the GEOGCS's unit. Under a unit other
  // than the degree, the longitude is read in whichever of the two makes it a prime meridian;
  // when neither or both do, the file does not tell what it means, and it is refused.
  std::string_view primeMeridianInDegrees(const WktNode& node, const WktNode& geogcs) {
    const std::string_view longitude = number(node, 1, "longitude");
    if (refusal_) return {};
    const double value = valueOf(longitude);
    const WktNode* unit = childElement(geogcs, Keyword::Unit);
    // A unit without a factor is refused where it is written.
    if (value == 0.0 || unit == nullptr || unit->children.size() < 2 ||
        !isDecimal(unit->children[1].text))
      return longitude;
    const double factor = valueOf(unit->children[1].text);
    if (isDegree(factor)) return longitude;
    const PrimeMeridian* asDegrees = primeMeridianAt(value);
    const PrimeMeridian* inUnit = primeMeridianAt(value * factor / kDegree);
    const std::string_view meridian = node.children[0].text;
    const std::string_view unitName = unit->children[0].text;
    if (asDegrees != nullptr && inUnit == nullptr) return longitude;
    if (inUnit != nullptr && asDegrees == nullptr) {
      // The meridian's own degrees when the file gives it exactly, as the catalogue has it;
      // else the file's, to 12 digits: a factor written to 15 digits moves the last of them.
      const double degrees = value * factor / kDegree;
      std::string_view written = inUnit->degrees;
      if (std::fabs(degrees - inUnit->value) > 1e-9) {
        // snprintf rather than to_chars with a precision, which the page's standard
        // library lacks.
        char text[kTwelveDigits];
        const int length = std::snprintf(text, sizeof text, "%.12g", degrees);
        written =
            names_.emplace_back(static_cast<const char*>(text), static_cast<std::size_t>(length));
      }
      change(node.children[1].place,
             joined({"PRIMEM \"", meridian, "\" ", longitude, " written as ", written, " (",
                     inUnit->name, "): the file gives it in its GEOGCS's UNIT \"", unitName,
                     "\", ESRI's form in degrees"}));
      return written;
    }
    refuse(joined({"PRIMEM \"", meridian, "\" (", longitude, ") under UNIT \"", unitName,
                   // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one piece, two lines
                   "\" is no prime meridian in degrees nor in that unit: ESRI's form reads it "
                   "in degrees, and the file does not tell which it means"}),
           node.children[1].place);
    return {};
  }

  // ESRI's form has no axes and means east and north, or north and east, which the host's
  // order of coordinates reads as the same data; other axes would be lost with the AXIS
  // elements. The first AXIS of a system weighs them all.
  void axis(const WktNode& element, const WktNode& system, int pole) {
    const std::string_view keyword = keywordOf(system) == Keyword::Projcs ? "PROJCS" : "GEOGCS";
    const bool polar =
        &element == childElement(system, Keyword::Axis) && polarAxes(system, keyword, pole);
    if (refusal_) return;
    if (polar)
      change(element.place,
             joined({"read the AXIS directions ", pole > 0 ? "SOUTH, SOUTH" : "NORTH, NORTH",
                     " as the east and north of a grid on the ", pole > 0 ? "north" : "south",
                     " pole, as GDAL writes them"}));
    drop(element, keyword);
  }

  // Whether a system's axes are those GDAL writes for a polar grid: the meridians they run
  // along from the pole, both SOUTH from the north pole, both NORTH from the south pole.
  // Axes that are neither that nor east and north are refused.
  bool polarAxes(const WktNode& system, std::string_view keyword, int pole) {
    std::vector<const WktNode*> axes;
    for (const WktNode& child : system.children)
      if (child.kind == WktNode::Kind::Element && keywordOf(child) == Keyword::Axis)
        axes.push_back(&child);
    bool east = false;
    bool north = false;
    bool plain = axes.size() <= 2;
    for (const WktNode* axis : axes) {
      const std::string_view direction = directionOf(*axis);
      if (!east && sameNoCase(direction, "EAST")) {
        east = true;
      } else if (!north && sameNoCase(direction, "NORTH")) {
        north = true;
      } else {
        plain = false;
      }
    }
    if (plain) return false;
    const std::string_view fromPole = pole > 0 ? "SOUTH" : "NORTH";
    if (pole != 0 && axes.size() == 2 && sameNoCase(directionOf(*axes[0]), fromPole) &&
        sameNoCase(directionOf(*axes[1]), fromPole))
      return true;
    std::string list;
    for (std::size_t i = 0; i < axes.size(); ++i) {
      const WktNode& axis = *axes[i];
      list += i == 0 ? "" : i + 1 == axes.size() ? " and " : ", ";
      if (!axis.children.empty() && axis.children[0].kind == WktNode::Kind::Quoted)
        append(list, {"\"", axis.children[0].text, "\" "});
      const std::string_view direction = directionOf(axis);
      list += direction.empty() ? std::string_view("without a direction") : direction;
    }
    refuse(joined({"the ", keyword, "'s axes are ", list,
                   // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one piece
                   ": ESRI's form has none and means east and north, so leaving them "
                   "out would move coordinates"}),
           axes.front()->place);
    return false;
  }

  void projcs(const WktNode& node) {
    const std::string_view named = name(node);
    if (refusal_) return;
    put({"PROJCS[\"", named, "\""});
    const MethodPlan plan = planMethod(node);
    if (refusal_) return;
    for (std::size_t i = 1; i < node.children.size(); ++i) {
      const WktNode& child = node.children[i];
      if (!requireElement(child, "PROJCS")) return;
      switch (keywordOf(child)) {
        case Keyword::Geogcs:
          out_ += ",";
          geogcs(child, false);
          break;
        case Keyword::Projection:
          projection(child, plan);
          break;
        case Keyword::Parameter:
          parameter(child, plan);
          break;
        case Keyword::Unit:
          unit(child);
          break;
        case Keyword::Authority:
          authority(child, true, "PROJCS");
          break;
        case Keyword::Vertcs:
          moveVerticalAfterRoot(child);
          break;
        case Keyword::Axis:
          // A method the host has no type for is the converter's to refuse, with its reason.
          if (plan.record != nullptr) {
            axis(child, node, plan.pole);
          } else {
            drop(child, "PROJCS");
          }
          break;
        case Keyword::Extension:
          extension(child, "PROJCS");
          break;
        default:
          drop(child, "PROJCS");
      }
      if (refusal_) return;
    }
    out_ += "]";
  }

  // A PROJ string in an EXTENSION defines the system itself (a sphere in place of the
  // datum's ellipsoid, for one); dropping it would give another system.
  void extension(const WktNode& node, std::string_view parent) {
    if (!node.children.empty() && looselyEqual(node.children[0].text, "PROJ4")) {
      refuse(
          "the EXTENSION \"PROJ4\" defines the system by a PROJ string, which "
          "ESRI's form cannot carry",
          node.place);
      return;
    }
    drop(node, parent);
  }

  static const WktNode* parameterNamed(const WktNode& projcs, std::string_view wanted) {
    for (const WktNode& child : projcs.children)
      if (child.kind == WktNode::Kind::Element && keywordOf(child) == Keyword::Parameter &&
          !child.children.empty() && looselyEqual(child.children[0].text, wanted))
        return &child;
    return nullptr;
  }

  // The plan of a PROJCS's method; with the refusal noted when its latitudes cannot decide
  // it.
  MethodPlan planMethod(const WktNode& projcs) {
    MethodPlan plan;
    const WktNode* projection = childElement(projcs, Keyword::Projection);
    if (const WktNode* geogcs = childElement(projcs, Keyword::Geogcs))
      if (const WktNode* datum = childElement(*geogcs, Keyword::Datum))
        if (const WktNode* spheroid = childElement(*datum, Keyword::Spheroid);
            spheroid != nullptr && spheroid->children.size() >= 3 &&
            isDecimal(spheroid->children[1].text) && isDecimal(spheroid->children[2].text)) {
          plan.spheroid = spheroid;
        }
    if (projection == nullptr || projection->children.empty()) return plan;
    const std::string_view written = projection->children[0].text;
    plan.esriName = written;
    if (const EsriMethod* method = esriMethodFor(written)) {
      plan.esriName = method->esri;
      plan.methodRenames = method->parameters;
      if (method->rule == EsriMethod::Rule::OneParallel) {
        const WktNode* origin = parameterNamed(projcs, "latitude_of_origin");
        if (origin != nullptr && parameterNamed(projcs, "standard_parallel_1") == nullptr) {
          plan.addedName = "Standard_Parallel_1";
          plan.addedValue = number(*origin, 1, "value");
          if (refusal_) return plan;
          plan.addedFor = written;
        }
      } else if (method->rule == EsriMethod::Rule::PolarByLatitude) {
        planPolar(projcs, plan);
        if (refusal_) return plan;
      }
    } else if (const tagNameCode* row = nameTableRow(written, true)) {
      plan.esriName = row->name;
    }
    if (plan.pole == 0) plan.pole = poleOfOrigin(projcs);
    if (const tagNameCode* row = nameTableRow(plan.esriName, false))
      plan.record = PrjBase::getInstance().getPrjTypeByCode(row->code);
    if (plan.record != nullptr)
      for (int i = 0; i < plan.record->parameterCount; ++i)
        plan.recordHashes[static_cast<std::size_t>(i)] =
            looseHash(plan.record->parameterName[i].View());
    return plan;
  }

  // A polar stereographic system whose origin is a pole is ESRI's Stereographic; one given
  // by its standard parallel is ESRI's polar variant of that parallel's hemisphere.
  void planPolar(const WktNode& projcs, MethodPlan& plan) {
    const WktNode* latitude = nullptr;
    std::string_view latitudeName;
    for (const std::string_view candidate :
         {"latitude_of_origin", "latitude_of_standard_parallel", "standard_parallel_1"}) {
      latitude = parameterNamed(projcs, candidate);
      latitudeName = candidate;
      if (latitude != nullptr) break;
    }
    if (latitude == nullptr) {
      refuse(
          "the polar stereographic system has no latitude of origin or standard "
          "parallel, which decide ESRI's method",
          projcs.place);
      return;
    }
    const std::string_view written = number(*latitude, 1, "value");
    if (refusal_) return;
    const double value = valueOf(written);
    if (value != 0.0) plan.pole = value > 0 ? 1 : -1;
    if (std::fabs(value) == 90.0) {
      plan.esriName = "Stereographic";
      return;
    }
    plan.esriName = value > 0 ? "Stereographic_North_Pole" : "Stereographic_South_Pole";
    plan.latitudeRename = ParameterRename{latitudeName, "Standard_Parallel_1"};
  }

  // The pole a system's origin or centre lies on (1 north, -1 south), or 0.
  static int poleOfOrigin(const WktNode& projcs) {
    for (const std::string_view candidate : {"latitude_of_origin", "latitude_of_center"})
      if (const WktNode* latitude = parameterNamed(projcs, candidate);
          latitude != nullptr && latitude->children.size() >= 2 &&
          isDecimal(latitude->children[1].text)) {
        const double value = valueOf(latitude->children[1].text);
        if (std::fabs(value) == 90.0) return value > 0 ? 1 : -1;
      }
    return 0;
  }

  void projection(const WktNode& node, const MethodPlan& plan) {
    const std::string_view written = name(node);
    if (refusal_) return;
    std::string_view esri = written;
    // Only the first PROJECTION is planned; a later one is written as it stands. A plan that
    // keeps the file's own method name writes it as every name is written.
    if (!plan.esriName.empty() && &node == firstProjection(node) &&
        plan.esriName != node.children[0].text)
      esri = plan.esriName;
    if (esri != written)
      change(node.children[0].place,
             joined({"PROJECTION \"", written, "\" written as \"", esri, "\""}));
    put({",PROJECTION[\"", esri, "\"]"});
    dropTrailing(node, 1);
    if (refusal_) return;
    if (!plan.addedName.empty() && !added_) {
      added_ = true;
      put({",PARAMETER[\"", plan.addedName, "\",", plan.addedValue, "]"});
      parameters_.emplace_back(plan.addedName, plan.addedValue);
      change(node.place, joined({"added PARAMETER \"", plan.addedName, "\" = ", plan.addedValue,
                                 ", the latitude of origin, as ESRI writes ", plan.addedFor}));
    }
  }

  const WktNode* firstProjection(const WktNode& node) {
    if (firstProjection_ == nullptr) firstProjection_ = &node;
    return firstProjection_;
  }

  // The plan's method-specific name for a parameter written so, or null.
  static const ParameterRename* renameOf(const MethodPlan& plan, std::string_view written) {
    for (const ParameterRename& r : plan.methodRenames)
      if (looselyEqual(r.written, written)) return &r;
    if (plan.latitudeRename && looselyEqual(plan.latitudeRename->written, written))
      return &*plan.latitudeRename;
    return nullptr;
  }

  void parameter(const WktNode& node, const MethodPlan& plan) {
    const std::string_view written = name(node);
    if (refusal_) return;
    const std::string_view value = number(node, 1, "value");
    if (refusal_) return;
    std::string_view esri = written;
    const ParameterRename* rename = renameOf(plan, written);
    const bool renamed = rename != nullptr;
    if (renamed) esri = rename->esri;
    const tagPrjTypeTable* record = plan.record;
    if (record != nullptr && !renamed) {
      const std::size_t writtenHash = looseHash(written);
      for (int i = 0; i < record->parameterCount; ++i) {
        if (plan.recordHashes[static_cast<std::size_t>(i)] != writtenHash) continue;
        const std::string_view own = record->parameterName[i].View();
        // Most names are the record's but for case: the cheaper test settles those first.
        if (!sameNoCase(own, written) && looselyEqual(own, written)) esri = own;
      }
    }
    if (record != nullptr) {
      bool placed = false;
      for (int i = 0; i < record->parameterCount && !placed; ++i)
        placed = sameNoCase(record->parameterName[i].View(), esri);
      if (!placed && spheroidAgain(esri, valueOf(value), plan)) {
        change(node.place, joined({"dropped PARAMETER \"", written, "\" (", value,
                                   "): the SPHEROID gives the same length"}));
        dropTrailing(node, 2);
        return;
      }
      if (!placed) {
        const double neutral = looselyEqual(esri, "scale_factor") ? 1.0 : 0.0;
        if (valueOf(value) != neutral) {
          refuse(joined({"PARAMETER \"", written, "\" (", value, ") has no place in the host's ",
                         plan.esriName, "; leaving it out would move coordinates"}),
                 node.place);
          return;
        }
        change(node.place,
               joined({"dropped PARAMETER \"", written, "\" (", value, "): ESRI's ", plan.esriName,
                       " has no such parameter, and ", value, " leaves coordinates as they are"}));
        dropTrailing(node, 2);
        return;
      }
    }
    if (given(node, written, esri, value)) return;
    if (esri != written)
      change(node.children[0].place,
             joined({"PARAMETER \"", written, "\" written as \"", esri, "\""}));
    put({",PARAMETER[\"", esri, "\",", value, "]"});
    dropTrailing(node, 2);
  }

  // Whether the parameter esri was written already: another of the same value is dropped;
  // another value would be one the converter does not read, and is refused.
  bool given(const WktNode& node, std::string_view written, std::string_view esri,
             std::string_view value) {
    for (const auto& [name, before] : parameters_) {
      if (!looselyEqual(name, esri)) continue;
      if (valueOf(before) != valueOf(value)) {
        refuse(joined({"PARAMETER \"", written, "\" (", value, ") gives \"", name, "\" again, as ",
                       before, " before it: ESRI's form holds one"}),
               node.place);
        return true;
      }
      change(node.place, joined({"dropped PARAMETER \"", written, "\" (", value, "): \"", name,
                                 "\" is given before it, with the same value"}));
      dropTrailing(node, 2);
      return true;
    }
    parameters_.emplace_back(esri, value);
    return false;
  }

  // Whether a parameter gives the spheroid's axis again (semi_major, semi_minor, as
  // GeoTools writes them): only then does leaving it out keep the system.
  static bool spheroidAgain(std::string_view name, double value, const MethodPlan& plan) {
    if (plan.spheroid == nullptr) return false;
    const bool major = looselyEqual(name, "semi_major");
    if (!major && !looselyEqual(name, "semi_minor")) return false;
    const double a = valueOf(plan.spheroid->children[1].text);
    if (major) return sameLength(value, a);
    const double rf = valueOf(plan.spheroid->children[2].text);
    return sameLength(value, rf == 0.0 ? a : a - a / rf);
  }

  // A VERTCS after the root, which the converter never reads: one it cannot be written is
  // dropped, and the horizontal system stays what it is.
  void vertical(const WktNode& node) {
    const std::size_t length = out_.size();
    const std::size_t changes = result_.changes.size();
    element(node);
    if (!refusal_) return;
    const std::string reason = std::move(refusal_->reason);
    refusal_.reset();
    out_.resize(length);
    result_.changes.resize(changes);
    change(node.place, joined({"dropped ", node.text, ": ", reason}));
  }

  // An element written as it stands (a VERTCS), without AUTHORITY and AXIS.
  // NOLINTNEXTLINE(misc-no-recursion): the reader bounds the depth of the tree
  void element(const WktNode& node) {
    const std::string_view named = name(node);
    if (refusal_) return;
    put({asciiUppered(node.text), "[\"", named, "\""});
    for (std::size_t i = 1; i < node.children.size(); ++i) {
      const WktNode& child = node.children[i];
      if (child.kind == WktNode::Kind::Element) {
        const Keyword keyword = keywordOf(child);
        if (keyword == Keyword::Authority || keyword == Keyword::Axis) {
          drop(child, node.text);
          continue;
        }
        out_ += ",";
        element(child);
        if (refusal_) return;
      } else if (child.kind == WktNode::Kind::Quoted) {
        refuse(joined({node.text, " has a second quoted text"}), child.place);
        return;
      } else {
        put({",", child.text});
      }
    }
    out_ += "]";
  }

  EsriRewrite& result_;
  std::string out_;
  std::list<std::string> names_;  // names and numbers written otherwise than the file writes them
  std::vector<const WktNode*> verticalAfterRoot_;
  // The PARAMETERs written, by ESRI's name, with their values as the file writes them.
  std::vector<std::pair<std::string_view, std::string_view>> parameters_;
  const WktNode* firstProjection_ = nullptr;
  bool added_ = false;
  std::optional<NotWritten> refusal_;  // the first refusal met, while the writer unwinds
};

}  // namespace

EsriRewrite writeEsri(const WktReading& reading) {
  EsriRewrite result;
  // Room for the changes of most texts: other writers' texts need about one for every eight
  // nodes (an AUTHORITY dropped from each element).
  result.changes.reserve(reading.formChanges.size() + reading.nodes.size() / 8 + 4);
  result.changes = reading.formChanges;
  if (std::optional<NotWritten> refusal = Writer(result).write(reading)) {
    result.text.clear();
    result.notWritten = std::move(refusal->reason);
    result.notWrittenPlace = refusal->place;
  }
  const auto before = [](const RewriteChange& a, const RewriteChange& b) {
    return a.place.line != b.place.line ? a.place.line < b.place.line
                                        : a.place.column < b.place.column;
  };
  // The changes are most often made in the order of the text already; sorting them would
  // then move every one for nothing.
  if (!std::is_sorted(result.changes.begin(), result.changes.end(), before))
    std::stable_sort(result.changes.begin(), result.changes.end(), before);
  return result;
}

std::optional<EsriRewrite> rewriteWkt(std::string_view text) {
  WktReading reading = readWkt(text);
  if (reading.roots.empty()) return std::nullopt;
  // A root that is no coordinate system ESRI's form has (VERTCS, GEOCCS, LOCAL_CS) is not
  // meant for the host: the converter's reason says all there is to say.
  const Keyword root = keywordOf(reading.roots.front());
  if (root != Keyword::Projcs && root != Keyword::Geogcs && root != Keyword::CompdCs)
    return std::nullopt;
  std::optional<SystemClaim> codedClaim;
  writeCodedNames(reading, codedClaim);
  EsriRewrite rewrite = writeEsri(reading);
  // A root AUTHORITY is the claim the file states outright; its name's code comes after it.
  if (!rewrite.claim && !rewrite.notWritten) rewrite.claim = std::move(codedClaim);
  return rewrite;
}

}  // namespace prjimport
