#include "Preference.h"

#include <string>
#include <tuple>

#include "Agreement.h"
#include "host/PrjBase.h"
#include "host/ReservedCodes.h"
#include "hostref/Catalogue.h"

namespace hostref {
namespace {

// Lower ranks first: a name that reads as the file's, live, EPSG.
using Rank = std::tuple<bool, bool, bool>;

Rank rankOf(const SystemInfo* info, bool nameMatches) {
  const bool deprecated = info != nullptr && info->deprecated;
  const bool notEpsg = info != nullptr && info->authority != "EPSG";
  return {!nameMatches, deprecated, notEpsg};
}

template <class NameMatches>
std::size_t preferred(const std::vector<std::size_t>& positions, NameMatches&& nameMatches,
                      const std::vector<int32_t>& codes, bool projected) {
  if (positions.size() == 1) return positions.front();
  const CatalogueContents& contents = PrjBase::getInstance().GetContents();
  std::size_t best = positions.front();
  Rank bestRank = rankOf(systemInfo(contents, codes.front(), projected), nameMatches(0));
  for (std::size_t i = 1; i < positions.size(); ++i) {
    const Rank rank = rankOf(systemInfo(contents, codes[i], projected), nameMatches(i));
    if (rank < bestRank) {
      best = positions[i];
      bestRank = rank;
    }
  }
  return best;
}

}  // namespace

int32_t datumOf(const GeoCoorSys& geoCoorSys) {
  if (geoCoorSys.getCatalogueDatum() != TavrixCode::Undefined)
    return geoCoorSys.getCatalogueDatum();
  const PrjBase& catalogue = PrjBase::getInstance();
  const auto& byName = catalogue.GetContents().datumsByPlainName;
  const auto found = byName.find(plainName(geoCoorSys.getDatumName().View(), true));
  if (found == byName.end()) return TavrixCode::Undefined;
  for (const int32_t code : found->second) {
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
  std::vector<int32_t> codes;
  for (const std::size_t at : positions) codes.push_back(systems[at].code);
  const std::string wanted = plainName(fileName);
  return preferred(
      positions,
      [&](std::size_t i) {
        for (const tagGeoCoorSysTable& record : systems)
          if (record.code == codes[i] && plainName(record.name.View()) == wanted) return true;
        return false;
      },
      codes, false);
}

std::size_t preferredProjected(const std::vector<tagPrjCoorSysTable>& systems,
                               const std::vector<std::size_t>& positions,
                               std::string_view fileName) {
  const ProjectedRecords& records = PrjBase::getInstance().GetContents().projected;
  std::vector<int32_t> codes;
  for (const std::size_t at : positions) codes.push_back(systems[at].code);
  const std::string wanted = plainName(fileName);
  return preferred(
      positions,
      [&](std::size_t i) {
        if (plainName(systems[positions[i]].name.View()) == wanted) return true;
        for (const std::string& alias : records.aliasesOf(codes[i]))
          if (plainName(alias) == wanted) return true;
        return false;
      },
      codes, true);
}

}  // namespace hostref
