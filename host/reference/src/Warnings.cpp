/*
 * Adds to an identification up to two warnings about the system whose code a converter stored:
 * first that it is deprecated, then that the file's root name names other systems. Both texts are
 * built from the catalogue's records, write systems in one form and shorten long lists alike.
 * Without a stored code, or without a catalogue record for it, nothing is added.
 */
#include "Warnings.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "NamedSystems.h"
#include "host/PrjBase.h"
#include "host/ReservedCodes.h"
#include "hostref/Catalogue.h"

namespace hostref {
namespace {

// At most this many systems are named in one warning.
constexpr std::size_t kMostNamed = 3;

// A system as users write it: EPSG:3857 "WGS 84 / Pseudo-Mercator".
std::string systemText(const std::string& authority, int32_t code, std::string_view name) {
  return codeText(authority, code) + " \"" + std::string(name) + "\"";
}

std::string systemText(const SystemInfo& info) {
  return systemText(info.authority, info.authorityCode, info.name);
}

// "A", "A or B", "A, B or C", "A, B, C or 2 more".
std::string alternatives(const std::vector<std::string>& texts) {
  // An empty list gives an empty text; both callers pass at least one entry.
  const std::size_t shown = std::min(texts.size(), kMostNamed);
  std::string out;
  for (std::size_t i = 0; i < shown; ++i) {
    // The word "or" goes before the last text only when none is left out. With five texts, three
    // are joined by commas and the count below closes the list with "or 2 more"; with two, the
    // second follows "or".
    if (i > 0) out += i + 1 == shown && shown == texts.size() ? " or " : ", ";
    out += texts[i];
  }
  if (shown < texts.size()) out += " or " + std::to_string(texts.size() - shown) + " more";
  return out;
}

std::string deprecationWarning(const SystemInfo& found) {
  std::string warning = systemText(found) + " is deprecated";
  if (found.replacedBy.empty()) return warning + "; the catalogue names no replacement";
  std::vector<std::string> replacements;
  for (const Replacement& r : found.replacedBy)
    replacements.push_back(systemText(r.authority, r.code, r.name));
  return warning + "; replaced by " + alternatives(replacements);
}

// The warning that the root's name names other systems than the one found, or "" when it
// names none, or names the one found.
std::string nameWarning(std::string_view rootName, bool projected, int32_t found,
                        const SystemInfo& foundInfo) {
  const NamedSystems& systems = systemsNamedBy(rootName, projected);
  // A name with an empty plain form can name nothing, so it contradicts nothing.
  if (systems.plainEmpty) return "";
  // Mostly the name names the system found, and nothing need be made to say so.
  if (systems.names(found)) return "";
  const CatalogueContents& contents = PrjBase::getInstance().GetContents();
  std::vector<std::string> named;
  for (const image::SystemName& n : systems.systems) {
    std::string text;
    if (n.code != TavrixCode::Undefined) {
      // One match with the system found ends the search without a warning, even when other systems
      // were gathered before it: an ambiguous name that covers the found system does not
      // contradict it.
      if (n.code == found) return "";
      const SystemInfo* info = systemInfo(contents, n.code, projected);
      if (info == nullptr) continue;
      // Two host codes can carry the same authority and code; they count as one system here, so
      // differing host codes alone raise no warning.
      if (info->authority == foundInfo.authority && info->authorityCode == foundInfo.authorityCode)
        return "";
      text = systemText(*info);
    } else {
      // An entry without a host code is read through its index into otherNames, and is compared by
      // authority and code because it has no host code to compare.
      const image::OtherName& other = contents.image.otherNames[n.other];
      const std::string authority = other.esri ? "ESRI" : "EPSG";
      if (authority == foundInfo.authority && other.authorityCode == foundInfo.authorityCode)
        return "";
      text = systemText(authority, other.authorityCode, contents.image.text(other.name)) +
             " (a system the host cannot hold)";
    }
    // Several entries can give the same text; it is listed once, so that neither the list nor its
    // "more" count is inflated.
    if (std::find(named.begin(), named.end(), text) == named.end()) named.push_back(text);
  }
  if (named.empty()) return "";
  return std::string("the ") + (projected ? "PROJCS" : "GEOGCS") + " name \"" +
         std::string(rootName) + "\" names " + alternatives(named) + ", not " +
         systemText(foundInfo) + ", whose definition the file has";
}

}  // namespace

void addSystemWarnings(const GeoCoorSys& geoCoorSys, const PrjCoorSys& prjCoorSys, bool projected,
                       Identification& identification) {
  // The code is read from prjCoorSys for a GEOGCS root too; projected then decides which kind of
  // system it is looked up as.
  const int32_t found = prjCoorSys.getTavrixCode();
  if (found == TavrixCode::Undefined) return;
  const SystemInfo* info = systemInfo(PrjBase::getInstance().GetContents(), found, projected);
  if (info == nullptr) return;
  if (info->deprecated) identification.warnings.push_back(deprecationWarning(*info));
  const CString rootName =
      projected ? prjCoorSys.getProjectionName() : geoCoorSys.getGeoCoorSysName();
  std::string warning = nameWarning(rootName.View(), projected, found, *info);
  if (!warning.empty()) identification.warnings.push_back(std::move(warning));
}

}  // namespace hostref
