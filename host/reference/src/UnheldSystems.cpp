#include "hostref/UnheldSystems.h"

#include <tuple>

#include "UnheldMethods.h"
#include "host/ReservedCodes.h"
#include "hostref/Agreement.h"
#include "prjcommon/AsciiCase.h"

namespace hostref {
namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return prjcommon::asciiEqualIgnoringCase(a, b);
}

// A value a method fixes, which ESRI does not write: Behrmann is the cylindrical equal-area
// projection of standard parallel 30.
struct FixedValue {
  const char* method;  // in plain form
  const char* parameter;
  double value;
};
constexpr FixedValue kFixedValues[] = {{"behrmann", "Standard_Parallel_1", 30.0}};

// The value a method takes for a parameter that is not written: the value it fixes, else 1
// for a scale and 0 otherwise.
double neutralValue(std::string_view method, std::string_view name) {
  for (const FixedValue& f : kFixedValues)
    if (method == f.method && sameIgnoringCase(name, f.parameter)) return f.value;
  return kindOfParameter(name) == ParameterKind::Scale ? 1.0 : 0.0;
}

const UnheldParameterValue* fileParameter(const UnheldDefinition& d, std::string_view name) {
  for (const UnheldParameterValue& p : d.parameters)
    if (sameIgnoringCase(p.name, name)) return &p;
  return nullptr;
}

// The system's value of a parameter, when it writes one.
std::optional<double> systemParameter(const CatalogueImage& image, const image::Unheld& u,
                                      std::string_view name) {
  for (uint32_t i = 0; i < u.parameterCount; ++i) {
    const image::UnheldParameter& p = image.unheldParameters[u.firstParameter + i];
    if (sameIgnoringCase(image.text(p.name), name)) return p.value;
  }
  return std::nullopt;
}

bool valuesAgree(std::string_view name, double a, double b, double metresPerUnit) {
  return parameterValuesAgree(kindOfParameter(name), a, b, metresPerUnit);
}

// Whether the system's unit and parameters agree with the file's.
bool parametersMatch(const CatalogueImage& image, const image::Unheld& u, const UnheldDefinition& d,
                     std::string_view method) {
  if (!agree(u.unit, d.unit)) return false;
  for (uint32_t i = 0; i < u.parameterCount; ++i) {
    const image::UnheldParameter& p = image.unheldParameters[u.firstParameter + i];
    const std::string_view name = image.text(p.name);
    const UnheldParameterValue* written = fileParameter(d, name);
    if (!valuesAgree(name, written ? written->value : neutralValue(method, name), p.value, u.unit))
      return false;
  }
  for (const UnheldParameterValue& written : d.parameters) {
    if (systemParameter(image, u, written.name)) continue;
    double meant = neutralValue(method, written.name);
    // A Hotine method without a rectified grid angle takes it to be the azimuth.
    if (sameIgnoringCase(written.name, "Rectified_Grid_Angle"))
      meant = systemParameter(image, u, "Azimuth").value_or(meant);
    if (!valuesAgree(written.name, written.value, meant, u.unit)) return false;
  }
  return true;
}

// Whether a plain name names the system: its own names, or an other name of its code.
bool namedBy(const CatalogueContents& contents, const image::Unheld& u, const std::string& plain) {
  const CatalogueImage& image = contents.image;
  if (plain.empty()) return false;
  if (comparePlainForm(plain, image.text(u.esriName)) == 0 ||
      comparePlainForm(plain, image.text(u.name)) == 0)
    return true;
  for (const image::SystemName& n : systemsNamed(contents, plain, true)) {
    if (n.code != TavrixCode::Undefined) continue;
    const image::OtherName& o = image.otherNames[n.other];
    if (o.esri == u.esri && o.authorityCode == u.authorityCode) return true;
  }
  return false;
}

std::string authorityName(bool esri) { return esri ? "ESRI" : "EPSG"; }

// The name of the replacement, from the catalogue's records of either kind.
std::string replacementName(const CatalogueContents& contents, bool esri, int32_t code) {
  for (const image::About& a : contents.image.abouts)
    if (a.projected && a.esri == esri && a.authorityCode == code)
      return std::string(contents.image.text(a.name));
  for (const image::Unheld& u : contents.image.unheld)
    if (u.esri == esri && u.authorityCode == code) return std::string(contents.image.text(u.name));
  return {};
}

UnheldSystem systemOfRow(const CatalogueContents& contents, uint32_t row) {
  const CatalogueImage& image = contents.image;
  const image::Unheld& u = image.unheld[row];
  UnheldSystem s;
  s.row = row;
  s.projection = std::string(image.text(u.projection));
  s.info.authority = authorityName(u.esri);
  s.info.authorityCode = u.authorityCode;
  s.info.deprecated = u.deprecated;
  s.info.name = std::string(image.text(u.name));
  if (u.hasArea)
    s.info.area = Area{std::string(image.text(u.areaName)), u.south, u.west, u.north, u.east};
  if (u.replaced)
    s.info.replacedBy.push_back({authorityName(u.replacementEsri), u.replacementCode,
                                 replacementName(contents, u.replacementEsri, u.replacementCode)});
  return s;
}

}  // namespace

std::optional<UnheldSystem> identifyUnheld(const CatalogueContents& contents,
                                           const UnheldDefinition& definition) {
  const CatalogueImage& image = contents.image;
  const image::Geographic* geographic = contents.geographicRow(definition.geographicCode);
  if (geographic == nullptr) return std::nullopt;
  const std::string plain = plainName(definition.projcsName);
  const std::string projection = plainName(definition.projection);
  std::optional<uint32_t> best;
  std::tuple<bool, bool, bool> bestRank{};
  for (const uint32_t row : UnheldMethods::of(contents).rowsOf(projection)) {
    const image::Unheld& u = image.unheld[row];
    if (image.geographic[u.geographicRow].definitionClass != geographic->definitionClass ||
        !parametersMatch(image, u, definition, projection))
      continue;
    // Lower ranks first: named by the file, live, EPSG's; file order among equals.
    const std::tuple<bool, bool, bool> rank{!namedBy(contents, u, plain), u.deprecated, u.esri};
    if (!best || rank < bestRank) {
      best = row;
      bestRank = rank;
    }
  }
  if (!best) return std::nullopt;
  return systemOfRow(contents, *best);
}

bool isUnheldMethod(const CatalogueContents& contents, std::string_view projection) {
  return !UnheldMethods::of(contents).rowsOf(plainName(projection)).empty();
}

std::optional<UnheldSystem> unheldOfAuthority(const CatalogueContents& contents, bool esri,
                                              int32_t code) {
  const CatalogueImage& image = contents.image;
  for (uint32_t row = 0; row < image.unheld.size; ++row)
    if (image.unheld[row].esri == esri && image.unheld[row].authorityCode == code)
      return systemOfRow(contents, row);
  return std::nullopt;
}

}  // namespace hostref
