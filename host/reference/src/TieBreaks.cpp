// Which of several matching catalogue systems a lookup gives.
#include "TieBreaks.h"

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>

#include "NamedSystems.h"
#include "host/PrjBase.h"
#include "hostref/Catalogue.h"

namespace hostref {
namespace {

// Lower ranks first: more weight of the file's distinctive words (negated), live, EPSG.
using Rank = std::tuple<int, bool, bool>;

// Calls f with each word of a plain name (see plainName), in order.
template <class F>
void forEachWord(std::string_view plain, F&& f) {
  std::size_t start = 0;
  while (start < plain.size()) {
    std::size_t end = plain.find(' ', start);
    if (end == std::string_view::npos) end = plain.size();
    f(plain.substr(start, end - start));
    start = end + 1;
  }
}

// Calls f with each word of the plain form of name (see plainName) as it is made, without
// making the plain form: a name of any length costs one pass and no copy.
template <class F>
void forEachPlainWord(std::string_view name, F&& f) {
  std::string word;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    const char c = i < name.size() ? name[i] : ' ';
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      word += c;
    } else if (c >= 'A' && c <= 'Z') {
      word += static_cast<char>(c + 32);
    } else if (!word.empty()) {
      f(word);
      word.clear();
    }
  }
}

// Of records (in catalogue order), the one a lookup gives when the name, an alias or the
// authority's name of some of them reads as fileName, or null when none does: the systems
// that fileName names, by the catalogue's index of names. Such records outrank every other,
// and hold every word of the file's name, so that its words weigh the same in each of them:
// a live system is taken before a deprecated one, then EPSG's before ESRI's, then the first.
template <class Record>
const Record* preferredNamed(const std::vector<const Record*>& records, std::string_view fileName,
                             bool projected,
                             const std::vector<std::optional<SystemStanding>>& standings) {
  const NamedSystems& named = systemsNamedBy(fileName, projected);
  const Record* best = nullptr;
  std::pair<bool, bool> bestRank;  // deprecated, not EPSG's
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (!named.names(records[i]->code)) continue;
    const std::optional<SystemStanding>& standing = standings[i];
    const std::pair<bool, bool> rank{standing && standing->deprecated, standing && standing->esri};
    if (best == nullptr || rank < bestRank) {
      best = records[i];
      bestRank = rank;
    }
  }
  return best;
}

// Of records (in catalogue order), the preferred one; namesOf(record, f) calls f with each
// name and alias of the record.
template <class Record, class NamesOf>
const Record* preferred(const std::vector<const Record*>& records, std::string_view fileName,
                        bool projected, NamesOf&& namesOf) {
  if (records.size() == 1) return records.front();
  const CatalogueContents& contents = PrjBase::getInstance().GetContents();
  // Only what ranks each record is read; no SystemInfo is made for the records passed over.
  std::vector<std::optional<SystemStanding>> standings(records.size());
  for (std::size_t i = 0; i < records.size(); ++i)
    standings[i] = contents.projected.standing(records[i]->code, projected);
  if (const Record* named = preferredNamed(records, fileName, projected, standings)) return named;
  // No record reads as the file's name: its distinctive words decide.
  std::vector<std::vector<std::string>> plains(records.size());  // of each record's names
  for (std::size_t i = 0; i < records.size(); ++i) {
    const auto read = [&](std::string_view name) { plains[i].push_back(plainName(name)); };
    namesOf(*records[i], read);
    if (standings[i]) read(standings[i]->name);
  }
  // The words the records' names hold, each once; which of them the file's name holds; and
  // which of those each record's names hold.
  std::vector<std::string_view> words;
  for (const std::vector<std::string>& names : plains)
    for (const std::string& plain : names)
      forEachWord(plain, [&](std::string_view word) { words.push_back(word); });
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  const auto wordAt = [&](std::string_view word) {
    const auto at = std::lower_bound(words.begin(), words.end(), word);
    return at != words.end() && *at == word ? static_cast<std::size_t>(at - words.begin())
                                            : words.size();
  };
  std::vector<bool> inFile(words.size());
  forEachPlainWord(fileName, [&](const std::string& word) {
    const std::size_t at = wordAt(word);
    if (at < words.size()) inFile[at] = true;
  });
  std::vector<std::vector<bool>> holds(records.size(), std::vector<bool>(words.size()));
  std::vector<int> holders(words.size());
  for (std::size_t i = 0; i < records.size(); ++i)
    for (const std::string& plain : plains[i])
      forEachWord(plain, [&](std::string_view word) {
        const std::size_t at = wordAt(word);
        if (!inFile[at] || holds[i][at]) return;
        holds[i][at] = true;
        ++holders[at];
      });
  // A word of the file's name is distinctive when some of the records' names hold it and
  // others do not; it weighs as many as the records whose names lack it, so that a word
  // one record's names hold outweighs one that most hold.
  const auto distinctiveWeight = [&](std::size_t i) {
    int weight = 0;
    for (std::size_t at = 0; at < words.size(); ++at)
      if (holds[i][at]) weight += static_cast<int>(records.size()) - holders[at];
    return weight;
  };
  const auto rankAt = [&](std::size_t i) {
    const std::optional<SystemStanding>& standing = standings[i];
    const bool deprecated = standing && standing->deprecated;
    const bool notEpsg = standing && standing->esri;
    return Rank{-distinctiveWeight(i), deprecated, notEpsg};
  };
  std::size_t best = 0;
  Rank bestRank = rankAt(0);
  for (std::size_t i = 1; i < records.size(); ++i) {
    const Rank rank = rankAt(i);
    if (rank < bestRank) {
      best = i;
      bestRank = rank;
    }
  }
  return records[best];
}

}  // namespace

const tagGeoCoorSysTable* preferredGeographic(const std::vector<const tagGeoCoorSysTable*>& records,
                                              std::string_view fileName) {
  const std::vector<tagGeoCoorSysTable>& systems = PrjBase::getInstance().GetGeoCoorSysTable();
  return preferred(records, fileName, false,
                   [&](const tagGeoCoorSysTable& system, const auto& name) {
                     // The table holds the record's aliases as records of the same code.
                     for (const tagGeoCoorSysTable& record : systems)
                       if (record.code == system.code) name(record.name.View());
                   });
}

const image::Projected* preferredProjected(const std::vector<const image::Projected*>& records,
                                           std::string_view fileName) {
  const CatalogueContents& contents = PrjBase::getInstance().GetContents();
  const ProjectedRecords& projected = contents.projected;
  return preferred(records, fileName, true, [&](const image::Projected& system, const auto& name) {
    name(contents.image.text(system.name));
    for (const std::string& alias : projected.aliasesOf(system.code)) name(alias);
  });
}

}  // namespace hostref
