/*
 * Turns a code a user or file gives into a catalogue system, and a catalogue system into ESRI WKT.
 * Codes with an authority prefix go through systemOfAuthority, while a plain number is looked up
 * directly as a catalogue code. esriWktOf then follows the records from projected system to
 * geographic system to datum and spheroid, and leaves the text itself to geographicWkt and
 * projectedWkt. The records come from the PrjBase singleton, and a failed lookup comes back as
 * nullopt.
 */
#include "EsriWktOf.h"

#include <limits>

#include "EsriWktText.h"
#include "host/PrjBase.h"
#include "hostref/Catalogue.h"
#include "hostref/ParseInteger.h"
#include "prjcommon/AsciiCase.h"

namespace prjimport {
namespace {

// The text of a positive code: digits only, within 32 bits.
std::optional<int32_t> codeOf(std::string_view digits) {
  // A sign is turned away before parsing, so "+2154" and "-1" are no codes, whatever parseInt32
  // accepts.
  if (digits.empty() || digits.front() == '-' || digits.front() == '+') return std::nullopt;
  return hostref::parseInt32(digits);
}

std::optional<CatalogueSystem> systemOfKind(const hostref::CatalogueContents& contents, bool esri,
                                            int64_t code, bool projected) {
  // Most systems keep their authority's code as the catalogue code.
  if (code >= 0 && code <= std::numeric_limits<int32_t>::max()) {
    const auto catalogueCode = static_cast<int32_t>(code);
    const hostref::SystemInfo* info = hostref::systemInfo(contents, catalogueCode, projected);
    // The same number can stand under the other authority, so a record found by code counts only
    // if its authority and authority code both match. Any authority but "ESRI" passes as EPSG
    // here.
    if (info != nullptr && (info->authority == "ESRI") == esri && info->authorityCode == code)
      return CatalogueSystem{catalogueCode, projected};
  }
  // Keeps the narrowing below exact: 4294969450 would otherwise wrap to 2154 and find an unrelated
  // system.
  if (code < 0 || code > std::numeric_limits<int32_t>::max()) return std::nullopt;
  const hostref::image::About* about =
      contents.projected.aboutOfAuthority(static_cast<int32_t>(code), projected, esri);
  if (about == nullptr) return std::nullopt;
  // The record's own catalogue code is returned, since it can differ from the authority's code
  // searched for.
  return CatalogueSystem{about->code, projected};
}

}  // namespace

std::optional<CatalogueSystem> systemOfAuthority(std::string_view authority, int64_t code) {
  const std::string name = prjcommon::asciiUppered(authority);
  if (name != "EPSG" && name != "ESRI") return std::nullopt;
  const hostref::CatalogueContents& contents = PrjBase::getInstance().GetContents();
  for (const bool projected : {true, false})
    if (auto system = systemOfKind(contents, name == "ESRI", code, projected)) return system;
  return std::nullopt;
}

bool isSystemCodeText(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return codeOf(text).has_value();
  const std::string authority = prjcommon::asciiUppered(text.substr(0, colon));
  return (authority == "EPSG" || authority == "ESRI") && codeOf(text.substr(colon + 1));
}

std::optional<CatalogueSystem> findCatalogueSystem(std::string_view text) {
  // This check is what lets both codeOf results below be dereferenced untested.
  if (!isSystemCodeText(text)) return std::nullopt;
  const std::size_t colon = text.find(':');
  if (colon != std::string_view::npos)
    return systemOfAuthority(text.substr(0, colon), *codeOf(text.substr(colon + 1)));
  const int32_t code = *codeOf(text);
  const PrjBase& base = PrjBase::getInstance();
  if (base.getPrjCoorSysByCode(code) != nullptr) return CatalogueSystem{code, true};
  if (base.getGeoCoorSysByCode(code) != nullptr) return CatalogueSystem{code, false};
  return std::nullopt;
}

std::optional<std::string> esriWktOf(CatalogueSystem system) {
  const PrjBase& base = PrjBase::getInstance();
  const tagPrjCoorSysTable* projected = nullptr;
  int32_t geographicCode = system.code;
  if (system.projected) {
    projected = base.getPrjCoorSysByCode(system.code);
    if (projected == nullptr) return std::nullopt;
    geographicCode = projected->geoCoorSysCode;
  }
  const tagGeoCoorSysTable* geographic = base.getGeoCoorSysByCode(geographicCode);
  if (geographic == nullptr) return std::nullopt;
  const std::optional<GeographicValues> geographicValues = geographicValuesOf(*geographic);
  if (!geographicValues) return std::nullopt;
  // A missing projected record has already returned, so null here means the system is geographic.
  if (projected == nullptr) return geographicWkt(*geographicValues);
  ProjectedValues values;
  values.name = esriName(projected->name.View());
  values.geographic = geographicWkt(*geographicValues);
  values.projectionType = projected->projectionType;
  values.unitName = esriName(projected->unitName.View());
  values.unit = projected->unit;
  // Values stay in record order; projectedWkt pairs them with parameter names by position and
  // gives nullopt if the counts differ.
  values.values.assign(projected->parameter, projected->parameter + projected->parameterCount);
  return projectedWkt(values);
}

}  // namespace prjimport
