#include "EsriWktText.h"

#include <algorithm>
#include <cctype>

#include "ArcPrjConvertor.h"
#include "host/PrjBase.h"
#include "hostref/Agreement.h"
#include "prjcommon/AsciiCase.h"
#include "prjcommon/NumberText.h"

namespace prjimport {
namespace {

using prjcommon::numberText;

std::string withoutSpaces(std::string_view text) {
  std::string out;
  for (const char c : text)
    if (c != ' ') out += c;
  return out;
}

constexpr std::string_view kSpheroidPrefix = "S ";

// A name that is nothing but the prefix is kept, so the result is empty only for an empty name. It
// is a view into the argument's text.
std::string_view withoutSpheroidPrefix(std::string_view name) {
  if (name.size() > kSpheroidPrefix.size() &&
      prjcommon::asciiEqualIgnoringCase(name.substr(0, 2), kSpheroidPrefix))
    return name.substr(kSpheroidPrefix.size());
  return name;
}

std::string quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

// The position of a parameter name in a projection type's record, ignoring case, or -1.
int positionOf(const tagPrjTypeTable& record, std::string_view name) {
  for (int i = 0; i < record.parameterCount; ++i)
    if (prjcommon::asciiEqualIgnoringCase(record.parameterName[i].View(), name)) return i;
  return -1;
}

// The PARAMETER elements ESRI writes for a system of record's type: one for each name of the
// record, with the value at its position, but
// - a cone of one parallel (a Lambert conic with a scale factor, whose second parallel holds
//   0 and whose first is its latitude of origin) has no second parallel: ESRI's form of it is
//   Standard_Parallel_1, Scale_Factor and Latitude_Of_Origin, and a reader of
//   Standard_Parallel_2 0 takes a cone of two parallels;
// - a centre the record holds under two names (see hostref::kCentreNames) is written under
//   one of them, all of the system's centres in one form: those "of center" when a value
//   stands there alone, else those of origin. A reader of both takes one pair and drops the
//   other. A centre holding a value under each name is written as it stands.
struct WrittenParameter {
  bool written = true;
  double value = 0;
};

std::vector<WrittenParameter> writtenParameters(const tagPrjTypeTable& record,
                                                const std::vector<double>& values) {
  std::vector<WrittenParameter> out(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) out[i].value = values[i];
  const int second = positionOf(record, "Standard_Parallel_2");
  const int first = positionOf(record, "Standard_Parallel_1");
  const int origin = positionOf(record, "Latitude_Of_Origin");
  if (second >= 0 && first >= 0 && origin >= 0 && positionOf(record, "Scale_Factor") >= 0 &&
      values[static_cast<std::size_t>(second)] == 0.0 &&
      values[static_cast<std::size_t>(first)] == values[static_cast<std::size_t>(origin)])
    out[static_cast<std::size_t>(second)].written = false;

  struct Centre {
    std::size_t first, second;
  };
  std::vector<Centre> centres;
  bool ofCenter = false;
  for (const hostref::CentreNames& names : hostref::kCentreNames) {
    if (names.type != record.type) continue;
    const int i = positionOf(record, names.first);
    const int j = positionOf(record, names.second);
    if (i < 0 || j < 0 || i == j) continue;
    const Centre c{static_cast<std::size_t>(i), static_cast<std::size_t>(j)};
    centres.push_back(c);
    if (values[c.first] == 0.0 && values[c.second] != 0.0) ofCenter = true;
  }
  for (const Centre& c : centres) {
    const std::optional<double> one = hostref::centreValue(values[c.first], values[c.second]);
    if (!one) continue;
    out[ofCenter ? c.first : c.second].written = false;
    out[ofCenter ? c.second : c.first].value = *one;
  }
  return out;
}

}  // namespace

std::string esriParameterName(std::string_view name) {
  for (const hostref::ParameterKindRow& row : hostref::kParameterKinds)
    if (prjcommon::asciiEqualIgnoringCase(name, row.name)) return row.name;
  // ESRI begins every word of a parameter's name with a capital (Auxiliary_Sphere_Type);
  // a name with capitals of its own is left as it is.
  if (std::any_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
    return std::string(name);
  std::string out(name);
  bool wordStart = true;
  for (char& c : out) {
    if (wordStart) c = prjcommon::asciiUpper(c);
    wordStart = c == '_';
  }
  return out;
}

// Each byte is replaced one for one, so "NAD83 [2011]" becomes NAD83__2011_. A second pass changes
// nothing, which lets the writers below apply it to names already converted.
std::string esriName(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c == ' ' || c == '"' || c == ',' || c == '[' || c == ']') c = '_';
  return out;
}

std::string esriSpheroidName(const tagSpheroidTable& spheroid) {
  const std::string_view own = withoutSpheroidPrefix(spheroid.name.View());
  for (const tagSpheroidTable& s : PrjBase::getInstance().GetSpheroidTable()) {
    if (!s.alias || s.code != spheroid.code) continue;
    const std::string_view alias = withoutSpheroidPrefix(s.name.View());
    // Equal lengths would mean the alias has no spaces and so no word breaks to offer. Own name
    // "Clarke1866" (10) with alias "Clarke 1866" (11) gives Clarke_1866; an own name that has
    // spaces matches no alias and is used itself.
    if (alias.size() != own.size() && prjcommon::asciiEqualIgnoringCase(withoutSpaces(alias), own))
      return esriName(alias);
  }
  return esriName(own);
}

std::optional<GeographicValues> geographicValuesOf(const tagGeoCoorSysTable& system) {
  const PrjBase& base = PrjBase::getInstance();
  const tagDatumTable* datum = base.getDatumByCode(system.datumCode);
  // A spheroid code of -1 counts as no spheroid and is not looked up.
  if (datum == nullptr || datum->spheroidCode == -1) return std::nullopt;
  const tagSpheroidTable* spheroid = base.getSpheroidByCode(datum->spheroidCode);
  if (spheroid == nullptr) return std::nullopt;
  GeographicValues values;
  values.name = esriName(system.name.View());
  values.datumName = esriName(datum->name.View());
  values.spheroidName = esriSpheroidName(*spheroid);
  values.semiMajorAxis = spheroid->semiMajorAxis;
  values.inverseFlattening = spheroid->inverseFlattening;
  values.primeMeridianName = esriName(system.primeMeridianName);
  values.primeMeridian = system.primeMeridian;
  values.unitAngleName = esriName(system.unitAngleName);
  values.unitAngle = system.unitAngle;
  return values;
}

std::string geographicWkt(const GeographicValues& v) {
  return "GEOGCS[" + quoted(esriName(v.name)) + ",DATUM[" + quoted(esriName(v.datumName)) +
         ",SPHEROID[" + quoted(esriName(v.spheroidName)) + "," + numberText(v.semiMajorAxis) + "," +
         numberText(v.inverseFlattening) + "]],PRIMEM[" + quoted(esriName(v.primeMeridianName)) +
         "," + numberText(v.primeMeridian) + "],UNIT[" + quoted(esriName(v.unitAngleName)) + "," +
         numberText(v.unitAngle) + "]]";
}

// The values must be in the order of the type's record, as the sign of Standard_Parallel_1 is
// found by its position there.
std::optional<std::string> esriProjectionName(int32_t type, const std::vector<double>& values) {
  int rows = 0;
  const tagNameCode* table = ArcPrjConvertor::GetNameTable(rows);
  std::vector<std::string_view> names;
  for (int i = 0; i < rows; ++i)
    if (table[i].code == type) names.emplace_back(table[i].name);
  if (names.empty()) return std::nullopt;
  if (names.size() == 1) return std::string(names.front());
  // Two rows share a type: both Transverse Mercator's names, or both poles of the polar
  // stereographic.
  for (const std::string_view name : names)
    if (name == "Transverse_Mercator") return std::string(name);
  const tagPrjTypeTable* record = PrjBase::getInstance().getPrjTypeByCode(type);
  bool south = false;
  if (record != nullptr) {
    // Bounded by both counts, because this function may be given fewer values than the record has
    // parameters.
    for (int i = 0; i < record->parameterCount && i < static_cast<int>(values.size()); ++i)
      if (prjcommon::asciiEqualIgnoringCase(record->parameterName[i].View(), "Standard_Parallel_1"))
        south = values[static_cast<std::size_t>(i)] < 0;
  }
  // A parallel of -71 picks the name containing "South"; zero, a positive one or none at all picks
  // a name without it.
  for (const std::string_view name : names)
    if ((name.find("South") != std::string_view::npos) == south) return std::string(name);
  return std::string(names.front());
}

std::optional<std::string> projectedWkt(const ProjectedValues& v) {
  const tagPrjTypeTable* record = PrjBase::getInstance().getPrjTypeByCode(v.projectionType);
  if (record == nullptr || static_cast<int>(v.values.size()) != record->parameterCount)
    return std::nullopt;
  const std::optional<std::string> projection = esriProjectionName(v.projectionType, v.values);
  if (!projection) return std::nullopt;
  std::string out = "PROJCS[" + quoted(esriName(v.name)) + "," + v.geographic + ",PROJECTION[" +
                    quoted(*projection) + "]";
  const std::vector<WrittenParameter> parameters = writtenParameters(*record, v.values);
  for (int i = 0; i < record->parameterCount; ++i) {
    const WrittenParameter& p = parameters[static_cast<std::size_t>(i)];
    if (p.written)
      out += ",PARAMETER[" + quoted(esriParameterName(record->parameterName[i].View())) + "," +
             numberText(p.value) + "]";
  }
  out += ",UNIT[" + quoted(esriName(v.unitName)) + "," + numberText(v.unit) + "]]";
  return out;
}

}  // namespace prjimport
