/*
 * Rewrites a projection description made of ArcInfo keyword lines as ESRI WKT. The text is split
 * into words line by line and gathered into a Description. From it Writer settles the geographic
 * system first and then takes one of four ways: geographic, UTM, State Plane, or a projection
 * whose Parameters list is mapped by a table. A step that cannot go on gives a NotWritten, and the
 * first one found is what the result reports. Along the way the steps add changes and warnings,
 * tied to places in the file, to the one EsriRewrite the Writer points to.
 */
#include "ArcInfoKeywords.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "host/PrjBase.h"
#include "hostref/Agreement.h"
#include "hostref/Catalogue.h"
#include "prjcommon/AsciiCase.h"
#include "prjcommon/NumberText.h"
#include "rewrite/ArcInfoZones.h"
#include "rewrite/EsriWktText.h"

namespace prjimport {
namespace {

using prjcommon::numberText;

// ---- The text: keyword lines, and the value lines after Parameters.

struct Word {
  // The place is that of the word's first byte, with line and column counted from 1.
  std::string text;
  TextPlace place;
};

struct Line {
  std::vector<Word> words;  // without the comment
  int number = 1;
};

// A UTF-8 byte-order mark says nothing of the system; columns still count its bytes.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Why the description cannot be written, at the keyword that says so.
struct NotWritten {
  // Functions here return this in an optional where nullopt means success, so a caller passes the
  // first trouble up unchanged.
  std::string reason;
  TextPlace place;
};

// Hands each line to read, split into words at spaces and tabs, a "/*" comment left out to
// the end of its line, a byte-order mark passed over; lines end at LF, CR LF or CR. One line
// is kept at a time. Stops at the first line, word or byte past the limits of the format,
// and says where; the line it stops in is not read.
template <class Read>
std::optional<NotWritten> forEachLine(std::string_view text, Read read) {
  // The one Line is reused: read gets it by reference and must copy what it wants to keep, since
  // endLine clears the words right after the call.
  Line line;
  std::size_t column = 1;
  bool comment = false;
  std::size_t i = 0;
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    i = kByteOrderMark.size();
    column += kByteOrderMark.size();
  }
  const auto endLine = [&] {
    read(line);
    line.words.clear();
    ++line.number;
    column = 1;
    comment = false;
  };
  while (i < text.size()) {
    // Checked before a byte of the line is looked at. A text of exactly kMaxKeywordLines lines
    // passes, with or without a line end after the last, because the loop is over before the
    // number is tested again.
    if (line.number > kMaxKeywordLines)
      return NotWritten{"the text has more than " + std::to_string(kMaxKeywordLines) +
                            " lines, and a keyword file a few dozen",
                        {line.number, 1}};
    const char c = text[i];
    if (c == '\n' || c == '\r') {
      // CR LF is passed over as one line end; otherwise the LF would count as an empty line of its
      // own and put the later line numbers out.
      i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      endLine();
      continue;
    }
    if (comment || c == ' ' || c == '\t') {
      ++i;
      ++column;
      continue;
    }
    // Only the flag is set here. The branch above then passes over the slash and the rest up to
    // the line end, and endLine clears the flag, so a comment does not run on into the next line.
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      comment = true;
      continue;
    }
    Word word;
    word.place = {line.number, static_cast<int>(column)};
    if (line.words.size() == static_cast<std::size_t>(kMaxKeywordLineWords))
      return NotWritten{"line " + std::to_string(line.number) + " has more than " +
                            std::to_string(kMaxKeywordLineWords) + " words",
                        word.place};
    while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\n' &&
           text[i] != '\r' && !(text[i] == '/' && i + 1 < text.size() && text[i + 1] == '*')) {
      if (word.text.size() == static_cast<std::size_t>(kMaxKeywordWordBytes))
        return NotWritten{
            "a word of more than " + std::to_string(kMaxKeywordWordBytes) + " bytes stands here",
            word.place};
      word.text += text[i++];
      ++column;
    }
    line.words.push_back(std::move(word));
  }
  // The last line may have no line end, so it is handed over here. After a text that does end with
  // one, this gives an extra line without words, which describe passes over.
  endLine();
  return std::nullopt;
}

// In capitals, since a word is put in capitals before the comparison. describe uses the position
// in this array to note which keywords it has met, and its array of flags takes its size from
// here.
constexpr std::array<std::string_view, 11> kKeywords = {
    "PROJECTION", "ZONE",   "FIPSZONE", "DATUM",    "SPHEROID",  "UNITS",
    "ZUNITS",     "XSHIFT", "YSHIFT",   "QUADRANT", "PARAMETERS"};

// The keyword's index in kKeywords, or -1.
int keywordIndex(const std::string& word) {
  const std::string u = prjcommon::asciiUppered(word);
  for (std::size_t i = 0; i < kKeywords.size(); ++i)
    if (u == kKeywords[i]) return static_cast<int>(i);
  return -1;
}

// std::from_chars takes no leading plus, so one is stepped over first. The whole text must be the
// number: 12x is refused because parsing stops before its end. inf and nan, which from_chars does
// read, are refused by the isfinite test.
std::optional<double> numberOf(const std::string& text) {
  double value = 0;
  const char* first = text.data();
  if (!text.empty() && text[0] == '+') ++first;
  const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// A keyword's line and what follows the keyword on it.
struct Entry {
  Word keyword;
  std::vector<Word> values;
};

// A value of the Parameters list: decimal, or degrees, minutes and seconds on one line.
struct ParameterValue {
  double value = 0;
  std::string written;  // as the file has it
  TextPlace place;
};

struct Description {
  std::vector<Entry> entries;
  std::vector<ParameterValue> parameters;
  // Where the Parameters line stands. It is set whenever parameters holds a value, because
  // describe takes values only after that line.
  std::optional<TextPlace> parametersPlace;
};

// keyword must be given in capitals, since only the file's word is changed before the comparison.
// The pointer is into d.entries and holds while d is unchanged. PARAMETERS cannot be found here:
// describe keeps that line apart from the entries.
const Entry* find(const Description& d, std::string_view keyword) {
  for (const Entry& e : d.entries)
    if (prjcommon::asciiUppered(e.keyword.text) == keyword) return &e;
  return nullptr;
}

// One space goes between words whatever the file had, so a comparison with INTERNATIONAL FEET does
// not depend on its spacing.
std::string joined(const std::vector<Word>& words) {
  std::string out;
  for (const Word& w : words) out += (out.empty() ? "" : " ") + w.text;
  return out;
}

// ---- What the keywords name in the catalogue.

// The geographic part: a catalogue system or the values of the file's datum and spheroid.
struct Geographic {
  GeographicValues values;
  int32_t datumCode = -1;       // the catalogue datum, -1 for one the catalogue does not know
  std::string projectedPrefix;  // the start of a PROJCS name: the GEOGCS name without "GCS_"
};

// Radians in one degree, by which a system in degrees is told from one in another angular unit.
constexpr double kDegree = 0.0174532925199433;

// Keeps letters and digits, in lower case, so that spacing and punctuation do not count: GRS 1980
// and GRS_1980 both give grs1980. The cast is needed because std::isalnum is undefined for a
// negative char.
std::string alphanumeric(std::string_view name) {
  std::string out;
  for (const char c : name)
    if (std::isalnum(static_cast<unsigned char>(c))) out += prjcommon::asciiLower(c);
  return out;
}

// ArcInfo's spheroid names that read as none of the catalogue's names.
struct SpheroidSpelling {
  std::string_view arcInfo;
  std::string_view catalogue;  // alphanumeric form of the catalogue name, without "S "
};
// Both columns are in the form alphanumeric gives, since that is what they are compared with. No
// name on the right also stands on the left, so one pass over the table cannot replace a name
// twice.
constexpr SpheroidSpelling kSpheroidSpellings[] = {
    {"international1909", "international1924"},
    {"bessel", "bessel1841"},
    {"airy", "airy1830"},
    {"grs80", "grs1980"},
};

// The file's name is reduced, replaced if it is one of ArcInfo's spellings, and compared with the
// catalogue names in the same form. GRS80 becomes grs80, then grs1980, which a catalogue name such
// as S GRS 1980 matches once its S is off. The first match wins; null means there is none.
const tagSpheroidTable* spheroidNamed(const std::string& name) {
  std::string wanted = alphanumeric(name);
  for (const SpheroidSpelling& s : kSpheroidSpellings)
    if (wanted == s.arcInfo) wanted = std::string(s.catalogue);
  for (const tagSpheroidTable& s : PrjBase::getInstance().GetSpheroidTable()) {
    std::string_view own = s.name.View();
    // The prefix goes before the name is reduced, because afterwards its S could not be told from
    // a first letter that belongs to the name.
    if (own.size() > 2 && (own[0] == 'S' || own[0] == 's') && own[1] == ' ') own.remove_prefix(2);
    if (alphanumeric(own) == wanted) return PrjBase::getInstance().getSpheroidByCode(s.code);
  }
  return nullptr;
}

// The catalogue's geographic system on Greenwich in degrees of the first datum of that name.
const tagGeoCoorSysTable* geographicOfDatum(const std::string& name, int32_t& datumCode) {
  // datumCode is set only together with a result, so after a failed search it still holds what the
  // caller put there, and the caller can search again by another spelling. A datum without a
  // suitable system is passed over for the next one of the same name.
  const hostref::CatalogueContents& contents = PrjBase::getInstance().GetContents();
  for (const int32_t datum : hostref::datumsNamed(contents, hostref::plainName(name, true))) {
    for (const auto at : contents.geographicOfDatum(datum)) {
      const tagGeoCoorSysTable& g = contents.geographic()[at.row];
      if (g.primeMeridian == 0 && hostref::agree(g.unitAngle, kDegree)) {
        datumCode = datum;
        return &g;
      }
    }
  }
  return nullptr;
}

// How far apart two spheroids' axes are, in metres: the larger of the differences of their
// semi-major and their semi-minor axes.
double axesApart(const tagSpheroidTable& a, const tagSpheroidTable& b) {
  // An inverse flattening of 0 stands for a sphere, whose two axes are equal; the test also keeps
  // a division by zero out of the formula. Comparing lengths rather than flattenings gives a
  // difference that can be held against a tolerance in metres.
  const auto semiMinor = [](const tagSpheroidTable& s) {
    return s.inverseFlattening == 0 ? s.semiMajorAxis
                                    : s.semiMajorAxis * (1 - 1 / s.inverseFlattening);
  };
  return std::max(std::fabs(a.semiMajorAxis - b.semiMajorAxis),
                  std::fabs(semiMinor(a) - semiMinor(b)));
}

// The prefix is matched in capitals or small letters: GCS_WGS_1984 gives WGS_1984, and a name
// without it comes back whole.
std::string withoutGcs(const std::string& name) {
  return prjcommon::asciiUppered(name.substr(0, 4)) == "GCS_" ? name.substr(4) : name;
}

// ---- The rewrite.

class Writer {
 public:
  // Keeps a reference, so the Description must outlive the Writer.
  explicit Writer(const Description& d) : d_(d) {}

  // The entry point: it sets out_, which change and warn write through, so no other member may run
  // before it.
  std::optional<NotWritten> write(EsriRewrite& out);

 private:
  void change(const TextPlace& place, std::string text) {
    out_->changes.push_back({place, std::move(text)});
  }
  void warn(const TextPlace& place, const std::string& text) {
    out_->warnings.push_back(std::to_string(place.line) + ":" + std::to_string(place.column) + " " +
                             text);
  }
  std::optional<NotWritten> geographic(Geographic& g);
  // recordChange is false where the caller reports the Units line itself, as stateplane does once
  // it knows the unit of the system found.
  std::optional<NotWritten> linearUnit(std::string& name, double& unit, bool usFeetByDefault,
                                       bool recordChange = true);
  std::optional<NotWritten> shiftOf(const char* keyword, const Entry*& entry, double& shift);
  std::optional<NotWritten> shifts(double& easting, double& northing);
  std::optional<NotWritten> utm(const Geographic& g, const Entry& projection);
  std::optional<NotWritten> valuesPast(std::size_t count, const std::string& name);
  std::optional<NotWritten> stateplane(const Geographic& g, const Entry& projection);
  std::optional<NotWritten> withParameters(const Geographic& g, const Entry& projection);

  const Description& d_;
  EsriRewrite* out_ = nullptr;
};

// Tries the datum first: one the catalogue knows gives all the values. Otherwise the spheroid must
// give the ellipsoid, under the unknown datum's name or, with no Datum line, under its own. In
// these last two cases g.datumCode keeps its -1, which stateplane tests. A Spheroid line is looked
// up even when the datum would settle the matter, so an unknown spheroid name stops the rewrite
// whatever the datum.
std::optional<NotWritten> Writer::geographic(Geographic& g) {
  const Entry* datum = find(d_, "DATUM");
  const Entry* spheroid = find(d_, "SPHEROID");
  const tagSpheroidTable* ellipsoid = nullptr;
  if (spheroid != nullptr) {
    if (spheroid->values.empty())
      return NotWritten{"Spheroid names no spheroid", spheroid->keyword.place};
    ellipsoid = spheroidNamed(joined(spheroid->values));
    if (ellipsoid == nullptr)
      return NotWritten{
          "Spheroid " + joined(spheroid->values) + " is no spheroid the catalogue knows",
          spheroid->keyword.place};
  }
  if (datum != nullptr && datum->values.empty())
    return NotWritten{"Datum names no datum", datum->keyword.place};
  if (datum != nullptr) {
    const std::string name = joined(datum->values);
    // ArcInfo writes some datums with a prefix of its own (AI_ETRS89 for ETRS89).
    const tagGeoCoorSysTable* system = geographicOfDatum(name, g.datumCode);
    if (system == nullptr && name.size() > 3 && prjcommon::asciiUppered(name.substr(0, 3)) == "AI_")
      system = geographicOfDatum(name.substr(3), g.datumCode);
    if (system != nullptr) {
      const std::optional<GeographicValues> values = geographicValuesOf(*system);
      if (!values)
        return NotWritten{"Datum " + name + " has no spheroid in the catalogue",
                          datum->keyword.place};
      const tagDatumTable* record = PrjBase::getInstance().getDatumByCode(g.datumCode);
      const tagSpheroidTable* own =
          record != nullptr ? PrjBase::getInstance().getSpheroidByCode(record->spheroidCode)
                            : nullptr;
      // Without a Spheroid line, or without a spheroid record for the datum, there is nothing to
      // compare and other is false. Equal codes need no look at the axes.
      const bool other = ellipsoid != nullptr && own != nullptr && own->code != ellipsoid->code;
      // A spheroid that is not the datum's but has its axes (GRS 1980 beside WGS 84, 0.1 mm
      // apart) is taken for the datum's: the datum says more of the system.
      const double apart = other ? axesApart(*ellipsoid, *own) : 0;
      if (other && apart > hostref::kLinearToleranceMetres)
        return NotWritten{
            "Spheroid " + joined(spheroid->values) + " is not the spheroid of Datum " + name,
            spheroid->keyword.place};
      g.values = *values;
      change(datum->keyword.place,
             "Datum " + name + " written as GEOGCS \"" + g.values.name + "\"");
      if (other) {
        change(spheroid->keyword.place, "Spheroid " + joined(spheroid->values) +
                                            " left for the datum's \"" + g.values.spheroidName +
                                            "\"");
        // apart is in metres; times 1e4 it counts tenths of a millimetre, and std::ceil rounds up
        // so that the word "within" holds. 0.00012 m gives 1.2, then 2, shown as 0.2 mm.
        warn(spheroid->keyword.place,
             "Spheroid " + joined(spheroid->values) + " is not the spheroid of Datum " + name +
                 ", whose axes are within " + numberText(std::ceil(apart * 1e4) / 10) +
                 " mm of its: read as the datum's \"" + g.values.spheroidName + "\"");
      } else if (spheroid != nullptr) {
        change(spheroid->keyword.place, "Spheroid " + joined(spheroid->values) +
                                            " is the datum's \"" + g.values.spheroidName + "\"");
      }
      g.projectedPrefix = withoutGcs(g.values.name);
      return std::nullopt;
    }
    if (ellipsoid == nullptr)
      return NotWritten{
          "Datum " + name + " is no datum the catalogue knows, and no Spheroid gives its ellipsoid",
          datum->keyword.place};
    // A datum the catalogue does not know: its name and the spheroid's numbers go to the
    // converter as written, and identification works from them.
    g.values.name = "GCS_" + esriName(name);
    g.values.datumName = "D_" + esriName(name);
    change(datum->keyword.place, "Datum " + name +
                                     ", which the catalogue does not know, written as DATUM \"" +
                                     g.values.datumName + "\" on its spheroid");
  } else if (ellipsoid != nullptr) {
    const std::string name = esriSpheroidName(*ellipsoid);
    g.values.name = "GCS_" + name;
    g.values.datumName = "D_" + name;
  } else {
    return NotWritten{
        "neither Datum nor Spheroid says which geographic system the Projection is on",
        d_.entries.front().keyword.place};
  }
  // Both remaining ways arrive with ellipsoid set: an unknown datum without one has returned
  // above, and the branch without a Datum is entered only with one.
  g.values.spheroidName = esriSpheroidName(*ellipsoid);
  g.values.semiMajorAxis = ellipsoid->semiMajorAxis;
  g.values.inverseFlattening = ellipsoid->inverseFlattening;
  change(spheroid->keyword.place, "Spheroid " + joined(spheroid->values) +
                                      " written as SPHEROID \"" + g.values.spheroidName + "\"");
  g.projectedPrefix = withoutGcs(g.values.name);
  return std::nullopt;
}

// ArcInfo's linear units: FEET are US survey feet.
std::optional<NotWritten> Writer::linearUnit(std::string& name, double& unit, bool usFeetByDefault,
                                             bool recordChange) {
  const Entry* units = find(d_, "UNITS");
  std::string word = units != nullptr ? prjcommon::asciiUppered(joined(units->values)) : "";
  // The default word goes through the same comparisons as a written one and matches one of them,
  // so the refusal at the end is reached only when there is a Units line to point at.
  if (units == nullptr) word = usFeetByDefault ? "FEET" : "METERS";
  // A number is the count of units in a metre, as grids' prj.adf files write it
  // (3.280839895013123 for the foot).
  double perMetre = 0;
  // Only a Units line of one word is tried as a number. perMetre stays 0 otherwise, and a count of
  // zero or less fails the test further down, which keeps it out of the division.
  if (units != nullptr && units->values.size() == 1)
    if (const std::optional<double> number = numberOf(units->values[0].text)) perMetre = *number;
  if (word == "METERS" || word == "METRES" || word == "METER" || word == "METRE" || word == "M") {
    name = "Meter";
    unit = 1.0;
  } else if (word == "FEET" || word == "FOOT") {
    name = "Foot_US";
    unit = 0.3048006096012192;
  } else if (word == "INTERNATIONAL FEET") {
    name = "Foot";
    unit = 0.3048;
  } else if (perMetre > 0 && std::isfinite(perMetre)) {
    // 3.280839895013123 gives a unit of 0.3048 metres, which the loop names Foot. A size that
    // agrees with none of the three keeps the plain name Unit: 0.001 units in a metre make a unit
    // of 1000 metres.
    unit = 1.0 / perMetre;
    name = "Unit";
    for (const auto& [known, metres] : {std::pair<const char*, double>{"Meter", 1.0},
                                        {"Foot", 0.3048},
                                        {"Foot_US", 0.3048006096012192}})
      if (hostref::agree(unit, metres)) {
        name = known;
        // The known size replaces the quotient, so that rounding in the file's number is not
        // carried into the WKT.
        unit = metres;
      }
  } else {
    return NotWritten{"Units " + joined(units->values) + " is no linear unit the format has",
                      units->keyword.place};
  }
  if (units != nullptr && recordChange)
    change(units->keyword.place, "Units " + joined(units->values) + " written as UNIT \"" + name +
                                     "\" " + numberText(unit));
  return std::nullopt;
}

// The XSHIFT or YSHIFT entry (null when the file has none) and its one number.
std::optional<NotWritten> Writer::shiftOf(const char* keyword, const Entry*& entry, double& shift) {
  // There are three outcomes: a failure; no such line, with entry null and shift 0; or an entry
  // with its number. Callers must test entry before they use its values[0], which is sure to exist
  // only in the last case.
  entry = find(d_, keyword);
  shift = 0;
  if (entry == nullptr) return std::nullopt;
  const std::optional<double> number =
      entry->values.size() == 1 ? numberOf(entry->values[0].text) : std::nullopt;
  if (!number) return NotWritten{entry->keyword.text + " needs one number", entry->keyword.place};
  shift = *number;
  return std::nullopt;
}

std::optional<NotWritten> Writer::shifts(double& easting, double& northing) {
  for (const char* keyword : {"XSHIFT", "YSHIFT"}) {
    const Entry* e = nullptr;
    double shift = 0;
    if (auto failure = shiftOf(keyword, e, shift)) return failure;
    if (e == nullptr) continue;
    double& target = keyword[0] == 'X' ? easting : northing;
    // Added as it stands, without conversion, since both numbers are taken to be in the
    // projection's unit: a False_Easting of 500000 with an XSHIFT of -4000 becomes 496000.
    target += shift;
    if (shift != 0)
      change(e->keyword.place, e->keyword.text + " " + e->values[0].text + " added to " +
                                   (keyword[0] == 'X' ? "False_Easting" : "False_Northing"));
  }
  return std::nullopt;
}

// The Parameters values past the count a projection takes: zeros, left out with a change;
// any other value is more than the projection says, and stops the rewrite.
std::optional<NotWritten> Writer::valuesPast(std::size_t count, const std::string& name) {
  // UTM and STATEPLANE take no values and pass 0, so for them the whole list is checked.
  // TRANSVERSE takes five: a sixth value of 0 is dropped with a change, a sixth of 1 stops the
  // rewrite. A list that is too short passes here, so withParameters tests for that itself.
  for (std::size_t i = count; i < d_.parameters.size(); ++i) {
    if (d_.parameters[i].value != 0)
      return NotWritten{"Parameters gives more values than the " + std::to_string(count) + " " +
                            name + " takes: " + d_.parameters[i].written,
                        d_.parameters[i].place};
    change(d_.parameters[i].place,
           "value " + d_.parameters[i].written + " past " + name + "'s parameters left out");
  }
  return std::nullopt;
}

// The parameter's position in the type's own order, which is also the order of the values handed
// to projectedText, or -1 when the type has no parameter of that name. Letter case does not count.
int indexOf(const tagPrjTypeTable& type, std::string_view name) {
  for (int i = 0; i < type.parameterCount; ++i)
    if (prjcommon::asciiUppered(type.parameterName[i].View()) == prjcommon::asciiUppered(name))
      return i;
  return -1;
}

// The projections the reader writes from their keywords alone.
constexpr std::string_view kGeographic = "GEOGRAPHIC";
constexpr std::string_view kUtm = "UTM";
constexpr std::string_view kStatePlane = "STATEPLANE";

// The ArcInfo projections whose Parameters map onto a host projection type: the type and,
// in the order the list gives them, the names of the type's parameters they set. These are
// the projections and orders GDAL also reads the format with; others (ROBINSON,
// STEREOGRAPHIC, EQUIDISTANT_CONIC with its count of parallels, …) are left unwritten rather
// than read in an order no second reader confirms.
struct ParameterProjection {
  std::string_view arcInfo;
  int32_t type;
  std::array<std::string_view, 6> parameters;  // empty past the last
};
// The names in the first column are in capitals, as the file's name is when compared. The
// parameters follow the order of the file's list; the order of the host's type does not matter
// here, because each name is looked up in the type's record.
constexpr ParameterProjection kParameterProjections[] = {
    {"TRANSVERSE",
     0,
     {"Scale_Factor", "Central_Meridian", "Latitude_Of_Origin", "False_Easting", "False_Northing"}},
    {"LAMBERT",
     15,
     {"Standard_Parallel_1", "Standard_Parallel_2", "Central_Meridian", "Latitude_Of_Origin",
      "False_Easting", "False_Northing"}},
    {"ALBERS",
     1,
     {"Standard_Parallel_1", "Standard_Parallel_2", "Central_Meridian", "Latitude_Of_Origin",
      "False_Easting", "False_Northing"}},
    {"POLYCONIC",
     22,
     {"Central_Meridian", "Latitude_Of_Origin", "False_Easting", "False_Northing"}},
    {"MERCATOR",
     16,
     {"Central_Meridian", "Standard_Parallel_1", "False_Easting", "False_Northing"}},
    {"POLAR", 21, {"Central_Meridian", "Standard_Parallel_1", "False_Easting", "False_Northing"}},
    {"LAMBERT_AZIMUTHAL",
     14,
     {"Central_Meridian", "Latitude_Of_Origin", "False_Easting", "False_Northing"}},
};

// Gathers what the projected ways have in common. values must stand in the order of the type's
// parameters. A nullopt from projectedWkt is passed on, and the callers report it at a keyword of
// their choice.
std::optional<std::string> projectedText(const std::string& name, const Geographic& g, int32_t type,
                                         const std::string& unitName, double unit,
                                         std::vector<double> values) {
  ProjectedValues p;
  p.name = name;
  p.geographic = geographicWkt(g.values);
  p.projectionType = type;
  p.unitName = unitName;
  p.unit = unit;
  p.values = std::move(values);
  return projectedWkt(p);
}

// Finds the table's row for the projection, puts each value of the list into the slot the type's
// record has for its name, then settles the unit and adds the shifts. The text is stored at the
// very end, when nothing can fail any more.
std::optional<NotWritten> Writer::withParameters(const Geographic& g, const Entry& projection) {
  const std::string name = prjcommon::asciiUppered(joined(projection.values));
  const ParameterProjection* known = nullptr;
  for (const ParameterProjection& p : kParameterProjections)
    if (p.arcInfo == name) known = &p;
  if (known == nullptr)
    return NotWritten{"Projection " + joined(projection.values) +
                          " is no projection this reader maps onto one of the host's",
                      projection.keyword.place};
  const tagPrjTypeTable* type = PrjBase::getInstance().getPrjTypeByCode(known->type);
  if (type == nullptr)
    return NotWritten{"the catalogue has no record of the host projection for " + name,
                      projection.keyword.place};
  std::size_t count = 0;
  while (count < known->parameters.size() && !known->parameters[count].empty()) ++count;
  // A shortage is reported at the Parameters line, or at the Projection line when the file has no
  // list at all.
  const TextPlace listPlace = d_.parametersPlace.value_or(projection.keyword.place);
  if (d_.parameters.size() < count)
    return NotWritten{"Parameters gives " + std::to_string(d_.parameters.size()) + " values; " +
                          name + " takes " + std::to_string(count),
                      listPlace};
  if (auto failure = valuesPast(count, name)) return failure;
  // Parameters of the type that the list does not give stay 0. A scale of 0 would shrink the whole
  // projection to a point, so Scale_Factor starts at 1 instead; a row that lists it, as TRANSVERSE
  // does, overwrites that below.
  std::vector<double> values(static_cast<std::size_t>(type->parameterCount), 0.0);
  const int scale = indexOf(*type, "Scale_Factor");
  if (scale >= 0) values[static_cast<std::size_t>(scale)] = 1.0;
  for (std::size_t i = 0; i < count; ++i) {
    const int at = indexOf(*type, known->parameters[i]);
    if (at < 0)
      return NotWritten{
          "the host projection for " + name + " has no " + std::string(known->parameters[i]),
          projection.keyword.place};
    const ParameterValue& given = d_.parameters[i];
    const std::string parameter(known->parameters[i]);
    // The name alone tells the kind of value: latitude or parallel allows -90 to 90, meridian or
    // longitude -360 to 360, so central meridians counted from 0 to 360 pass. False eastings and
    // northings have no range.
    const std::string lower = hostref::plainName(parameter);
    const bool latitude =
        lower.find("latitude") != std::string::npos || lower.find("parallel") != std::string::npos;
    const bool longitude =
        lower.find("meridian") != std::string::npos || lower.find("longitude") != std::string::npos;
    // This can also catch a list in the wrong order: 500000 where LAMBERT has its Central_Meridian
    // is refused instead of written.
    if ((latitude && std::fabs(given.value) > 90) || (longitude && std::fabs(given.value) > 360) ||
        (lower == "scale factor" && given.value <= 0)) {
      std::string why = "value " + given.written + " cannot be the " + parameter;
      why += " of " + name;
      return NotWritten{why, given.place};
    }
    values[static_cast<std::size_t>(at)] = given.value;
    change(d_.parameters[i].place, "value " + d_.parameters[i].written + " written as " +
                                       std::string(known->parameters[i]) + " " +
                                       numberText(d_.parameters[i].value));
  }
  std::string unitName;
  double unit = 1.0;
  if (auto failure = linearUnit(unitName, unit, false)) return failure;
  // Every row of the table names both parameters, and the loop above has found them in the type,
  // so the shifts have a slot to go to.
  const int fe = indexOf(*type, "False_Easting");
  const int fn = indexOf(*type, "False_Northing");
  double easting = fe >= 0 ? values[static_cast<std::size_t>(fe)] : 0;
  double northing = fn >= 0 ? values[static_cast<std::size_t>(fn)] : 0;
  if (auto failure = shifts(easting, northing)) return failure;
  if (fe >= 0) values[static_cast<std::size_t>(fe)] = easting;
  if (fn >= 0) values[static_cast<std::size_t>(fn)] = northing;
  // Asked after the shifts are in, so that it gets the final values. When it gives no name, the
  // file's own in capitals is used: the prefix WGS_1984 and LAMBERT would make the PROJCS name
  // WGS_1984_LAMBERT.
  const std::optional<std::string> esriProjection = esriProjectionName(known->type, values);
  const std::optional<std::string> text =
      projectedText(g.projectedPrefix + "_" + esriProjection.value_or(name), g, known->type,
                    unitName, unit, values);
  if (!text)
    return NotWritten{"the host cannot take " + name + "'s parameters", projection.keyword.place};
  change(projection.keyword.place, "Projection " + joined(projection.values) +
                                       " written as PROJECTION \"" + esriProjection.value_or(name) +
                                       "\"");
  out_->text = *text;
  return std::nullopt;
}

// A whole number from 1 to 9999, the one value of a zone keyword's line.
std::optional<int> zoneNumberOf(const Entry& e) {
  // Leading zeros make no difference, since the text is read as a number: 0101 and 101 both give
  // 101. The upper bound keeps the code within the four digits that fipsText pads to.
  const std::optional<double> number =
      e.values.size() == 1 ? numberOf(e.values[0].text) : std::nullopt;
  if (!number || *number < 1 || *number > 9999 || std::floor(*number) != *number)
    return std::nullopt;
  return static_cast<int>(*number);
}

std::string fipsText(int code) {
  std::string fips = std::to_string(code);
  // The code may have four digits at most, or the count of zeros, which is unsigned, would wrap
  // round. 101 gives 0101.
  fips.insert(0, 4 - fips.size(), '0');
  return fips;
}

// Fipszone gives the zone's FIPS code, Zone ArcInfo's own number of it (3101 is Alabama
// East, FIPS 0101); where both stand they must name one zone.
std::optional<NotWritten> Writer::stateplane(const Geographic& g, const Entry& projection) {
  // Settles the FIPS code, then finds the catalogue's system for that code, datum and unit, and
  // writes that system's parameters on the geographic system already read from the file. Nothing
  // about the zone is computed here, so a zone the catalogue lacks in this datum and unit is
  // refused.
  const Entry* fipszone = find(d_, "FIPSZONE");
  const Entry* arcInfoZone = find(d_, "ZONE");
  if (fipszone == nullptr && arcInfoZone == nullptr)
    return NotWritten{"Projection STATEPLANE needs a Fipszone or a Zone", projection.keyword.place};
  std::optional<int> code;
  if (fipszone != nullptr) {
    code = zoneNumberOf(*fipszone);
    if (!code)
      return NotWritten{fipszone->keyword.text + " needs a FIPS zone number",
                        fipszone->keyword.place};
  }
  if (arcInfoZone != nullptr) {
    const std::optional<int> number = zoneNumberOf(*arcInfoZone);
    // 3101 becomes 101 here, so that from this point both keywords speak in FIPS codes and can be
    // compared.
    const std::optional<int> named = number ? fipsZoneOfArcInfoZone(*number) : std::nullopt;
    if (!named)
      return NotWritten{arcInfoZone->keyword.text + " " + joined(arcInfoZone->values) +
                            " is no ArcInfo State Plane zone number (3101, 3126 and on in "
                            "steps of 25; Fipszone gives a FIPS code)",
                        arcInfoZone->keyword.place};
    if (code && *code != *named)
      return NotWritten{arcInfoZone->keyword.text + " " + joined(arcInfoZone->values) +
                            " is FIPS zone " + fipsText(*named) + ", not Fipszone's " +
                            fipsText(*code),
                        arcInfoZone->keyword.place};
    if (code)
      change(arcInfoZone->keyword.place, arcInfoZone->keyword.text + " " +
                                             arcInfoZone->values[0].text + " is FIPS zone " +
                                             fipsText(*named) + ", as Fipszone says");
    // Either Zone stood alone and this gives the code, or it agreed with Fipszone and this changes
    // nothing.
    code = named;
  }
  if (auto failure = valuesPast(0, "STATEPLANE")) return failure;
  const Entry* zone = fipszone != nullptr ? fipszone : arcInfoZone;
  const std::string fips = fipsText(*code);
  // Zones are matched by the datum's code, so without one no catalogue system could be chosen.
  if (g.datumCode == -1)
    return NotWritten{"Projection STATEPLANE is on a datum the catalogue does not know",
                      projection.keyword.place};
  // NAD27's zones are in US survey feet, NAD83's in metres, unless Units says otherwise.
  const tagDatumTable* datum = PrjBase::getInstance().getDatumByCode(g.datumCode);
  // This decides only the default; a Units line overrides it in linearUnit.
  const bool nad27 = datum != nullptr &&
                     hostref::plainName(datum->name.View(), true).find("1927") != std::string::npos;
  std::string unitName;
  double unit = 1.0;
  if (auto failure = linearUnit(unitName, unit, nad27, false)) return failure;
  const PrjBase& base = PrjBase::getInstance();
  const std::string wanted = "fips " + fips;
  const tagPrjCoorSysTable* found = nullptr;
  bool foundLive = false;
  for (const tagPrjCoorSysTable& p : base.GetPrjCoorSysTable()) {
    // The unit is part of the search, because a zone can stand in a catalogue once in metres and
    // again in feet.
    if (p.otherDefinition || !hostref::agree(p.unit, unit)) continue;
    // Spaces on both sides make the code match as whole words, and the one added here lets it
    // match at the end of a name: fips 0101 is found in a name that ends so, but not in one that
    // ends in fips 01015.
    const std::string plain = hostref::plainName(p.name.View()) + " ";
    if (plain.find(" " + wanted + " ") == std::string::npos) continue;
    const tagGeoCoorSysTable* geo = base.getGeoCoorSysByCode(p.geoCoorSysCode);
    if (geo == nullptr || geo->datumCode != g.datumCode || geo->primeMeridian != 0) continue;
    // The first live system of the zone, else the first of any status.
    const hostref::SystemInfo* info = hostref::systemInfo(base.GetContents(), p.code, true);
    // A system without a status record counts as live.
    const bool live = info == nullptr || !info->deprecated;
    if (found == nullptr || (live && !foundLive)) {
      found = &p;
      foundLive = live;
    }
    if (foundLive) break;
  }
  if (found == nullptr)
    return NotWritten{"the catalogue has no State Plane system of FIPS zone " + fips + " on " +
                          g.values.datumName + " in " + unitName,
                      zone->keyword.place};
  const tagPrjTypeTable* type = base.getPrjTypeByCode(found->projectionType);
  // A copy, so that the shifts change the values written and not the catalogue's record.
  std::vector<double> values(found->parameter, found->parameter + found->parameterCount);
  const int fe = type != nullptr ? indexOf(*type, "False_Easting") : -1;
  const int fn = type != nullptr ? indexOf(*type, "False_Northing") : -1;
  double easting = fe >= 0 ? values[static_cast<std::size_t>(fe)] : 0;
  double northing = fn >= 0 ? values[static_cast<std::size_t>(fn)] : 0;
  if (auto failure = shifts(easting, northing)) return failure;
  if (fe >= 0) values[static_cast<std::size_t>(fe)] = easting;
  if (fn >= 0) values[static_cast<std::size_t>(fn)] = northing;
  const std::string name = esriName(found->name.View());
  // The unit and its name come from the system found; those from linearUnit served for the search
  // and the refusal above.
  const std::optional<std::string> text = projectedText(
      name, g, found->projectionType, esriName(found->unitName.View()), found->unit, values);
  if (!text)
    return NotWritten{"the host cannot take the State Plane system " + name, zone->keyword.place};
  // zoneNumberOf refuses a line without exactly one value, so values[0] exists whichever keyword
  // zone points at.
  change(zone->keyword.place,
         zone->keyword.text + " " + zone->values[0].text +
             (zone == fipszone ? "" : ", ArcInfo's number of FIPS zone " + fips + ",") +
             " written as PROJCS \"" + name + "\"");
  // linearUnit was told not to record the Units line, so it is recorded here, with the unit that
  // was really written.
  if (const Entry* units = find(d_, "UNITS"))
    change(units->keyword.place,
           "Units " + joined(units->values) + " written as the zone's UNIT \"" +
               esriName(found->unitName.View()) + "\" " + numberText(found->unit));
  out_->text = *text;
  return std::nullopt;
}

// A UTM zone's shifts: one equal to the zone's own false origin (500000 east; 0 or 10000000
// north) restates it, and 10000000 north puts the zone in the south; another is added to
// the origin, with a warning, since the system is then no longer the zone's.
std::optional<NotWritten> Writer::utm(const Geographic& g, const Entry& projection) {
  // Unlike stateplane, this looks up no projected system, because the parameters follow from the
  // zone number. Zone 33 has its central meridian at -183 + 6 * 33 = 15 degrees, and the sign of
  // the number, or a YSHIFT, tells the hemisphere.
  const Entry* zone = find(d_, "ZONE");
  if (zone == nullptr) return NotWritten{"Projection UTM needs a Zone", projection.keyword.place};
  const std::optional<double> number =
      zone->values.size() == 1 ? numberOf(zone->values[0].text) : std::nullopt;
  if (!number || std::floor(*number) != *number || std::fabs(*number) < 1 ||
      std::fabs(*number) > 60)
    return NotWritten{
        "Zone " + joined(zone->values) + " is no UTM zone (1 to 60, negative in the south)",
        zone->keyword.place};
  const int z = static_cast<int>(std::fabs(*number));
  if (auto failure = valuesPast(0, "UTM")) return failure;
  std::string unitName;
  double unit = 1.0;
  // The unit has to be known before the shifts are read, since the zone's false origin is
  // converted to it for the comparison.
  if (auto failure = linearUnit(unitName, unit, false)) return failure;
  constexpr double kFalseEasting = 500000.0;     // metres
  constexpr double kSouthNorthing = 10000000.0;  // metres
  bool south = *number < 0;
  double eastShift = 0;
  double northShift = 0;
  for (const char* keyword : {"XSHIFT", "YSHIFT"}) {
    const Entry* e = nullptr;
    double shift = 0;
    if (auto failure = shiftOf(keyword, e, shift)) return failure;
    if (e == nullptr) continue;
    const bool east = keyword[0] == 'X';
    const std::string written = e->keyword.text + " " + e->values[0].text;
    if (shift == 0) continue;
    // The shift is in the file's unit and the origin in metres, so the origin is divided by the
    // unit: in US survey feet an XSHIFT of about 1640416.67 restates 500000 metres.
    const auto restates = [&](double metres) {
      return hostref::parameterValuesAgree(hostref::ParameterKind::Linear, shift, metres / unit,
                                           unit);
    };
    if (east && restates(kFalseEasting)) {
      change(e->keyword.place, written + " is the zone's own False_Easting: not added to it");
    } else if (!east && restates(kSouthNorthing)) {
      // Zone 33 with a YSHIFT of 10000000 metres becomes zone 33 south; with Zone -33 the shift
      // says the same again. Either way northShift stays 0, so the northing is 10000000 and not
      // 20000000.
      change(e->keyword.place, written + " is the False_Northing of the zone in the south" +
                                   std::string(south ? ", as Zone says" : ": read as the south"));
      south = true;
    } else {
      (east ? eastShift : northShift) = shift;
      const char* target = east ? "False_Easting" : "False_Northing";
      change(e->keyword.place, written + " added to " + target);
      warn(e->keyword.place, written + " is not the zone's own " + target +
                                 ": added to it, the system is not the UTM zone's");
    }
  }
  // The origin is converted first, then the shift is added in the file's unit. In metres, an
  // XSHIFT of -4000000 gives 500000 - 4000000 = -3500000.
  const double easting = kFalseEasting / unit + eastShift;
  const double northing = (south ? kSouthNorthing / unit : 0.0) + northShift;
  // False easting, false northing, central meridian, scale factor and latitude of origin must
  // stand in the order the host's type 0 has them: unlike withParameters, nothing here looks a
  // slot up by name.
  const std::vector<double> values = {easting, northing, -183.0 + 6.0 * z, 0.9996, 0.0};
  // For example WGS_1984_UTM_Zone_33N. The letter follows south, so a YSHIFT can make it S though
  // the Zone was positive.
  const std::string psName =
      g.projectedPrefix + "_UTM_Zone_" + std::to_string(z) + (south ? "S" : "N");
  const std::optional<std::string> text = projectedText(psName, g, 0, unitName, unit, values);
  if (!text) return NotWritten{"the host cannot take UTM", projection.keyword.place};
  change(zone->keyword.place, "Zone " + zone->values[0].text + " written as Central_Meridian " +
                                  numberText(values[2]) + (*number < 0 ? ", in the south" : ""));
  change(projection.keyword.place, "Projection UTM written as PROJECTION \"Transverse_Mercator\"");
  out_->text = *text;
  return std::nullopt;
}

std::optional<NotWritten> Writer::write(EsriRewrite& out) {
  // Set before anything else, because change and warn go through it. The caller has made sure that
  // there is a Projection line with a value, so projection is not null.
  out_ = &out;
  const Entry* projection = find(d_, "PROJECTION");
  const std::string name = prjcommon::asciiUppered(joined(projection->values));
  // Quadrant and Zunits are settled before the projection is looked at, since they are treated
  // alike for each of them. Quadrant 1 and Zunits NO pass without a change.
  for (const Entry& e : d_.entries) {
    const std::string k = prjcommon::asciiUppered(e.keyword.text);
    if (k == "QUADRANT" && !(e.values.size() == 1 && e.values[0].text == "1"))
      return NotWritten{
          "Quadrant " + joined(e.values) + " turns the axes, which ESRI WKT cannot say",
          e.keyword.place};
    if (k == "ZUNITS" &&
        !(e.values.size() == 1 && prjcommon::asciiUppered(e.values[0].text) == "NO"))
      change(e.keyword.place, "Zunits " + joined(e.values) +
                                  " left out: ESRI WKT's horizontal system has no vertical unit");
  }
  // Every way below needs g, so a datum or spheroid that cannot be used is reported ahead of
  // trouble with the projection, even of an unknown projection name.
  Geographic g;
  if (auto failure = geographic(g)) return failure;

  if (name == kGeographic) {
    const Entry* units = find(d_, "UNITS");
    if (units != nullptr && prjcommon::asciiUppered(joined(units->values)) != "DD")
      return NotWritten{"Units " + joined(units->values) +
                            " is no angular unit this reader writes (only DD, decimal degrees)",
                        units->keyword.place};
    for (const char* keyword : {"XSHIFT", "YSHIFT"}) {
      const Entry* e = find(d_, keyword);
      // A shift written as 0 moves nothing and passes; one without a single number is refused like
      // one that is not 0.
      if (e != nullptr && !(e->values.size() == 1 && numberOf(e->values[0].text) == 0.0))
        return NotWritten{e->keyword.text + " has no place in a geographic system",
                          e->keyword.place};
    }
    // A Parameters line with no values after it passes. The place is read without a test, since a
    // list that holds values has one.
    if (!d_.parameters.empty())
      return NotWritten{"Projection GEOGRAPHIC takes no Parameters", *d_.parametersPlace};
    out.text = geographicWkt(g.values);
    change(projection->keyword.place, "Projection GEOGRAPHIC written as GEOGCS");
    if (units != nullptr)
      change(units->keyword.place, "Units DD written as UNIT \"" + g.values.unitAngleName + "\" " +
                                       numberText(g.values.unitAngle));
    return std::nullopt;
  }
  if (name == kUtm) return utm(g, *projection);
  if (name == kStatePlane) return stateplane(g, *projection);
  return withParameters(g, *projection);
}

// The keyword lines and the Parameters list; nullopt when the text is not of the format.
std::optional<Description> describe(std::string_view text, std::optional<NotWritten>& failure) {
  // Keeps the first failure and reads on instead of stopping at it. Whether the text is of the
  // format at all depends on a Projection line, and that may come after the trouble.
  Description d;
  bool inParameters = false;
  bool first = true;
  std::array<bool, kKeywords.size()> seen{};
  bool other = false;  // the first keyword is none of the format's
  const std::optional<NotWritten> limit = forEachLine(text, [&](const Line& line) {
    // The callback cannot end the reading, so once the text has turned out to be something else,
    // the remaining lines are just passed over.
    if (other || line.words.empty()) return;
    const Word& head = line.words.front();
    if (const int keyword = keywordIndex(head.text); keyword >= 0) {
      first = false;
      Entry e{head, std::vector<Word>(line.words.begin() + 1, line.words.end())};
      // Each keyword line switches the list on or off, so lines of numbers count as parameters
      // only between Parameters and the next keyword.
      inParameters = prjcommon::asciiUppered(head.text) == "PARAMETERS";
      if (inParameters) {
        if (d.parametersPlace && !failure)
          failure = NotWritten{"Parameters stands twice", head.place};
        d.parametersPlace = head.place;
        if (!e.values.empty() && !failure)
          failure =
              NotWritten{"Parameters takes its values on the lines after it", e.values[0].place};
        return;
      }
      // A keyword's first line counts; a second one stops the rewrite.
      if (seen[static_cast<std::size_t>(keyword)]) {
        if (!failure) failure = NotWritten{head.text + " stands twice", head.place};
        return;
      }
      seen[static_cast<std::size_t>(keyword)] = true;
      d.entries.push_back(std::move(e));
      return;
    }
    // Before the first keyword, a line that starts with another word means the text is not of the
    // format; after one, the same word is a failure to report.
    if (first) {
      other = true;
      return;
    }
    if (!inParameters) {
      if (!failure) failure = NotWritten{head.text + " is no keyword of the format", head.place};
      return;
    }
    ParameterValue value;
    value.place = head.place;
    for (const Word& w : line.words) value.written += (value.written.empty() ? "" : " ") + w.text;
    std::vector<double> numbers;
    for (const Word& w : line.words)
      if (const std::optional<double> n = numberOf(w.text)) numbers.push_back(*n);
    // One number is a plain value and three are an angle. Two are refused rather than read as
    // degrees and minutes.
    if (numbers.size() != line.words.size() || (numbers.size() != 1 && numbers.size() != 3)) {
      if (!failure)
        failure = NotWritten{"Parameters value " + value.written +
                                 " is neither a number nor degrees, minutes and seconds",
                             head.place};
      return;
    }
    if (numbers.size() == 1) {
      value.value = numbers[0];
    } else if (std::floor(numbers[0]) != numbers[0] || numbers[1] < 0 || numbers[1] >= 60 ||
               std::floor(numbers[1]) != numbers[1] || numbers[2] < 0 || numbers[2] >= 60) {
      if (!failure)
        failure = NotWritten{"Parameters value " + value.written +
                                 " is not degrees, minutes (0 to 59) and seconds (below 60)",
                             head.place};
      return;
    } else {
      // The sign is taken from the text, because -0 30 0 means -0.5 and a test for less than 0
      // does not see the minus of -0. It is applied last, so that minutes and seconds lengthen the
      // angle: -120 30 0 gives -120.5, not -119.5.
      const bool negative = head.text[0] == '-';
      value.value = std::fabs(numbers[0]) + numbers[1] / 60.0 + numbers[2] / 3600.0;
      if (negative) value.value = -value.value;
    }
    d.parameters.push_back(value);
  });
  // A text that stops at a limit before its Projection line is, as far as it was read, not
  // of the format.
  if (other) return std::nullopt;
  if (find(d, "PROJECTION") == nullptr) return std::nullopt;
  // A failure noted while reading stands before the limit in the text, so it is the one kept.
  if (limit && !failure) failure = limit;
  return d;
}

}  // namespace

// The names written out in code, then the table's, so a new row shows up here by itself. The views
// are of string literals and stay valid for the whole run.
std::vector<std::string_view> arcInfoProjections() {
  std::vector<std::string_view> names = {kGeographic, kUtm, kStatePlane};
  for (const ParameterProjection& p : kParameterProjections) names.push_back(p.arcInfo);
  return names;
}

// There are three outcomes: nullopt when the text is not of the format, a result with its text, or
// a result whose notWritten and notWrittenPlace say why there is none.
std::optional<EsriRewrite> rewriteArcInfoKeywords(std::string_view text) {
  const bool mark = text.substr(0, kByteOrderMark.size()) == kByteOrderMark;
  std::optional<NotWritten> failure;
  const std::optional<Description> description = describe(text, failure);
  if (!description) return std::nullopt;
  EsriRewrite out;
  if (mark) out.changes.push_back({{1, 1}, "byte-order mark dropped"});
  if (!failure) {
    const Entry* projection = find(*description, "PROJECTION");
    if (projection->values.empty())
      failure = NotWritten{"Projection names no projection", projection->keyword.place};
    else
      failure = Writer(*description).write(out);
  }
  std::stable_sort(out.changes.begin(), out.changes.end(),
                   [](const RewriteChange& a, const RewriteChange& b) {
                     return a.place.line != b.place.line ? a.place.line < b.place.line
                                                         : a.place.column < b.place.column;
                   });
  // Changes and warnings recorded before the failure stay in the result, while the text is empty
  // whenever notWritten is set.
  if (failure) {
    out.text.clear();
    out.notWritten = failure->reason;
    out.notWrittenPlace = failure->place;
  }
  return out;
}

}  // namespace prjimport
