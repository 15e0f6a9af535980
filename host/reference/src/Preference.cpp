/*
 * Chooses one catalogue record among several that match an object, and finds the datum an object
 * is on. Both choosers hand the shared template a way to walk a record's names; it ranks each
 * position by name, deprecation and authority and gives back the best as an index into the table.
 * Names are compared in their plain form, so case and punctuation do not matter.
 */
#include "Preference.h"

#include <string>
#include <tuple>

#include "host/PrjBase.h"
#include "host/ReservedCodes.h"
#include "hostref/Agreement.h"
#include "hostref/Catalogue.h"

namespace hostref {
namespace {

// Lower ranks first: a name that reads as the file's, live, EPSG.
using Rank = std::tuple<bool, bool, bool>;

// A system without info counts as live and EPSG, so missing details never push a record back.
Rank rankOf(const SystemInfo* info, bool nameMatches) {
  const bool deprecated = info != nullptr && info->deprecated;
  const bool notEpsg = info != nullptr && info->authority != "EPSG";
  return {!nameMatches, deprecated, notEpsg};
}

// Of the records at positions of systems, the preferred one; namesOf(record) calls its
// argument with each name and alias of the record until that returns true.
template <class Record, class NamesOf>
std::size_t preferred(const std::vector<Record>& systems, const std::vector<std::size_t>& positions,
                      std::string_view fileName, bool projected, NamesOf&& namesOf) {
  // A lone match wins without its names being read. The positions must not be empty, since the
  // first is taken unconditionally.
  if (positions.size() == 1) return positions.front();
  const CatalogueContents& contents = PrjBase::getInstance().GetContents();
  const std::string wanted = plainName(fileName);
  const auto rankAt = [&](std::size_t at) {
    const bool named =
        namesOf(systems[at], [&](std::string_view name) { return plainName(name) == wanted; });
    return rankOf(systemInfo(contents, systems[at].code, projected), named);
  };
  std::size_t best = positions.front();
  Rank bestRank = rankAt(best);
  for (std::size_t i = 1; i < positions.size(); ++i) {
    const Rank rank = rankAt(positions[i]);
    // Strictly less, so a tie keeps the earlier position. The tuple compares left to right: a
    // deprecated record with the wanted name, {false, true, false}, beats a live EPSG one without
    // it, {true, false, false}.
    if (rank < bestRank) {
      best = positions[i];
      bestRank = rank;
    }
  }
  return best;
}

}  // namespace

// A datum code already on the object is returned unchecked. Otherwise the first datum of that name
// whose spheroid agrees in both axis and flattening wins, and Undefined means none did.
int32_t datumOf(const GeoCoorSys& geoCoorSys) {
  if (geoCoorSys.getCatalogueDatum() != TavrixCode::Undefined)
    return geoCoorSys.getCatalogueDatum();
  const PrjBase& catalogue = PrjBase::getInstance();
  // The datum prefix is dropped before the search: "D_WGS_1984" is looked up as "wgs 1984".
  for (const int32_t code :
       datumsNamed(catalogue.GetContents(), plainName(geoCoorSys.getDatumName().View(), true))) {
    const tagDatumTable* datum = catalogue.getDatumByCode(code);
    const tagSpheroidTable* spheroid =
        datum != nullptr ? catalogue.getSpheroidByCode(datum->spheroidCode) : nullptr;
    if (spheroid != nullptr && agree(spheroid->semiMajorAxis, geoCoorSys.getEquatorialRadius()) &&
        agree(spheroid->inverseFlattening, geoCoorSys.getReverseFlattening()))
      return code;
  }
  return TavrixCode::Undefined;
}

std::size_t preferredGeographic(const std::vector<std::size_t>& positions,
                                std::string_view fileName) {
  const std::vector<tagGeoCoorSysTable>& systems = PrjBase::getInstance().GetGeoCoorSysTable();
  return preferred(systems, positions, fileName, false,
                   [&](const tagGeoCoorSysTable& system, const auto& matches) {
                     // The table holds the record's aliases as records of the same code.
                     for (const tagGeoCoorSysTable& record : systems)
                       if (record.code == system.code && matches(record.name.View())) return true;
                     return false;
                   });
}

std::size_t preferredProjected(const std::vector<tagPrjCoorSysTable>& systems,
                               const std::vector<std::size_t>& positions,
                               std::string_view fileName) {
  const ProjectedRecords& records = PrjBase::getInstance().GetContents().projected;
  return preferred(systems, positions, fileName, true,
                   [&](const tagPrjCoorSysTable& system, const auto& matches) {
                     // The record's own name is tried first, so the alias list is built only when
                     // that fails.
                     if (matches(system.name.View())) return true;
                     for (const std::string& alias : records.aliasesOf(system.code))
                       if (matches(alias)) return true;
                     return false;
                   });
}

}  // namespace hostref
