#include "UnheldReading.h"

#include <charconv>
#include <cstddef>
#include <cstdint>

#include "Conversion.h"
#include "ReportParts.h"
#include "host/PrjBase.h"
#include "hostref/Catalogue.h"
#include "hostref/Identification.h"
#include "prjcommon/AsciiCase.h"
#include "rewrite/WktTree.h"

namespace prjimport {
namespace {

using prjcommon::asciiEqualIgnoringCase;

// The first child element of node with this keyword, or null.
const WktNode* childNamed(const WktNode& node, std::string_view keyword) {
  for (const WktNode& child : node.children)
    if (child.kind == WktNode::Kind::Element && asciiEqualIgnoringCase(child.text, keyword))
      return &child;
  return nullptr;
}

// The name an element gives first (its first quoted child), or empty.
std::string_view nameOf(const WktNode& node) {
  if (!node.children.empty() && node.children[0].kind == WktNode::Kind::Quoted)
    return node.children[0].text;
  return {};
}

// The element's first number after its name, or nullopt.
std::optional<double> numberOf(const WktNode& node) {
  for (const WktNode& child : node.children) {
    if (child.kind != WktNode::Kind::Word) continue;
    std::string_view word = child.text;
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error == std::errc() && end == word.data() + word.size()) return value;
    return std::nullopt;
  }
  return std::nullopt;
}

// The element that begins at keyword, to its closing bracket, quoted texts passed over.
std::string_view elementText(std::string_view text, std::string_view keyword) {
  const auto start = static_cast<std::size_t>(keyword.data() - text.data());
  int depth = 0;
  bool quoted = false;
  for (std::size_t i = start; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && (c == '[' || c == '(')) {
      ++depth;
    } else if (!quoted && (c == ']' || c == ')') && --depth == 0) {
      return text.substr(start, i + 1 - start);
    }
  }
  return {};
}

// The catalogue code of the geographic system a GEOGCS element's text identifies as, as
// written or after its rewrite.
std::optional<int32_t> geographicCodeOf(std::string_view geogcs) {
  const Conversion c = convertText("GEOGCS", geogcs, FileProjection::Skipped);
  const Conversion* answer =
      c.ok ? &c : (c.rewritten && c.rewritten->ok ? c.rewritten.get() : nullptr);
  if (answer == nullptr || answer->projected.getTavrixCode() == TavrixCode::Undefined)
    return std::nullopt;
  return answer->projected.getTavrixCode();
}

// ESRI's names of the methods that OGC's WKT names otherwise (names in plain form).
struct MethodName {
  const char* other;
  const char* esri;
};
constexpr MethodName kMethodNames[] = {
    {"oblique stereographic", "Double_Stereographic"},
    {"hotine oblique mercator", "Hotine_Oblique_Mercator_Azimuth_Natural_Origin"},
    {"cassini soldner", "Cassini"},
    {"popular visualisation pseudo mercator", "Mercator_Auxiliary_Sphere"},
    {"mercator 1sp google", "Mercator_Auxiliary_Sphere"},
};

constexpr const char* kWebMercator = "Mercator_Auxiliary_Sphere";

// Whether a PROJ string is PROJ's spherical Mercator on the WGS 84 semi-major axis, as GDAL
// writes Web Mercator: +proj=merc +a=6378137 +b=6378137.
bool isWebMercatorProjString(std::string_view proj) {
  const auto has = [&](std::string_view term) {
    for (std::size_t at = proj.find(term); at != std::string_view::npos;
         at = proj.find(term, at + 1)) {
      const std::size_t end = at + term.size();
      if ((at == 0 || proj[at - 1] == ' ') && (end == proj.size() || proj[end] == ' ')) return true;
    }
    return false;
  };
  return has("+proj=merc") && has("+a=6378137") && has("+b=6378137");
}

// The method's ESRI name, from the PROJECTION's and the EXTENSION's.
std::string esriMethodOf(std::string_view projection, const WktNode* extension) {
  if (extension != nullptr && asciiEqualIgnoringCase(nameOf(*extension), "PROJ4") &&
      extension->children.size() > 1 && isWebMercatorProjString(extension->children[1].text))
    return kWebMercator;
  const std::string plain = hostref::plainName(projection);
  for (const MethodName& m : kMethodNames)
    if (plain == m.other) return m.esri;
  return std::string(projection);
}

// What OGC's WKT writes as a parameter but ESRI's methods take from the spheroid.
bool isSpheroidParameter(std::string_view name) {
  return asciiEqualIgnoringCase(name, "semi_major") || asciiEqualIgnoringCase(name, "semi_minor");
}

}  // namespace

std::optional<hostref::UnheldSystem> unheldSystemOf(std::string_view text) {
  const WktReading reading = readWkt(text);
  if (reading.roots.empty() || !asciiEqualIgnoringCase(reading.roots[0].text, "PROJCS"))
    return std::nullopt;
  const WktNode& projcs = reading.roots[0];
  const WktNode* geogcs = childNamed(projcs, "GEOGCS");
  const WktNode* projection = childNamed(projcs, "PROJECTION");
  const WktNode* unit = childNamed(projcs, "UNIT");
  if (geogcs == nullptr || projection == nullptr || unit == nullptr) return std::nullopt;
  hostref::UnheldDefinition definition;
  definition.projcsName = std::string(nameOf(projcs));
  definition.projection = esriMethodOf(nameOf(*projection), childNamed(projcs, "EXTENSION"));
  const std::optional<double> metres = numberOf(*unit);
  if (!metres || !(*metres > 0.0)) return std::nullopt;
  definition.unit = *metres;
  for (const WktNode& child : projcs.children) {
    if (child.kind != WktNode::Kind::Element || !asciiEqualIgnoringCase(child.text, "PARAMETER"))
      continue;
    const std::optional<double> value = numberOf(child);
    if (!value) return std::nullopt;
    if (!isSpheroidParameter(nameOf(child)))
      definition.parameters.push_back({std::string(nameOf(child)), *value});
  }
  // The PROJ string says what sphere the Mercator is of; its scale and origin are written
  // as the parameters of the file.
  if (definition.projection == kWebMercator && nameOf(*projection) != kWebMercator)
    definition.parameters.push_back({"Auxiliary_Sphere_Type", 0.0});
  const hostref::CatalogueContents& contents = PrjBase::getInstance().GetContents();
  // Only a method of a system the host cannot hold is worth converting the GEOGCS for.
  if (!hostref::isUnheldMethod(contents, definition.projection)) return std::nullopt;
  const std::string_view geogcsText = elementText(text, geogcs->text);
  if (geogcsText.empty()) return std::nullopt;
  const std::optional<int32_t> geographic = geographicCodeOf(geogcsText);
  if (!geographic) return std::nullopt;
  definition.geographicCode = *geographic;
  return hostref::identifyUnheld(contents, definition);
}

const hostref::UnheldSystem* unheldAnswerOf(const Conversion& conversion) {
  if (conversion.unheld) return &*conversion.unheld;
  if (conversion.rewritten && conversion.rewritten->unheld) return &*conversion.rewritten->unheld;
  return nullptr;
}

std::string unheldHeadline(const hostref::UnheldSystem& system) {
  return hostref::codeText(system.info.authority, system.info.authorityCode) + " " +
         shownName(system.info.name) + (system.info.deprecated ? " (deprecated)" : "") +
         " \xE2\x80\x94 the host has no projection type for " + shownName(system.projection);
}

}  // namespace prjimport
