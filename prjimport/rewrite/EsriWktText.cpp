/*
 * Builds ESRI WKT text by plain concatenation. Catalogue records are first turned into value
 * structs with their names already in ESRI's spelling, then the structs into text; a caller may
 * also fill the structs itself. A finished GEOGCS string is embedded whole in the PROJCS around
 * it, so it has to be made first. Lookups that fail give nullopt, never partial text.
 */
#include "EsriWktText.h"

#include <cctype>

#include "ArcPrjConvertor.h"
#include "host/PrjBase.h"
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

}  // namespace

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
  // The counts must agree exactly, or the loop below would read past the values or leave some
  // unwritten.
  if (record == nullptr || static_cast<int>(v.values.size()) != record->parameterCount)
    return std::nullopt;
  const std::optional<std::string> projection = esriProjectionName(v.projectionType, v.values);
  if (!projection) return std::nullopt;
  std::string out = "PROJCS[" + quoted(esriName(v.name)) + "," + v.geographic + ",PROJECTION[" +
                    quoted(*projection) + "]";
  // Parameter names go out just as the record holds them, without esriName.
  for (int i = 0; i < record->parameterCount; ++i)
    out += ",PARAMETER[" + quoted(record->parameterName[i].View()) + "," +
           numberText(v.values[static_cast<std::size_t>(i)]) + "]";
  out += ",UNIT[" + quoted(esriName(v.unitName)) + "," + numberText(v.unit) + "]]";
  return out;
}

}  // namespace prjimport
