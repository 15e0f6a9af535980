#include "FileNames.h"

#include <algorithm>
#include <string_view>

#include "host/PrjBase.h"
#include "hostref/Catalogue.h"

namespace hostref {
namespace {

// Only the start of a name is read for the systems it names: no catalogue name is longer.
constexpr std::size_t kLongestNameRead = 1024;
// A run of at most this many words names a system, from among the first kMostWordsRead.
constexpr std::size_t kMostWordsInRun = 8;
constexpr std::size_t kMostWordsRead = 16;

// The field names a summary gives, by bit of NamingField.
constexpr const char* kFieldNames[3] = {"GEOGCS", "DATUM", "SPHEROID"};

void add(std::vector<std::pair<int32_t, uint8_t>>& named, int32_t code, uint8_t field) {
  for (auto& [known, fields] : named) {
    if (known != code) continue;
    fields = static_cast<uint8_t>(fields | field);
    return;
  }
  named.emplace_back(code, field);
}

// The words of a plain form, as where each starts and ends.
std::vector<std::pair<std::size_t, std::size_t>> wordsOf(std::string_view plain) {
  std::vector<std::pair<std::size_t, std::size_t>> words;
  std::size_t start = 0;
  while (start < plain.size() && words.size() < kMostWordsRead) {
    std::size_t end = plain.find(' ', start);
    if (end == std::string_view::npos) end = plain.size();
    words.emplace_back(start, end);
    start = end + 1;
  }
  return words;
}

}  // namespace

FileNames::FileNames(const GeoCoorSys& g) {
  lookUp(g.getGeoCoorSysName().View(), 0, false);
  lookUp(g.getDatumName().View(), 1, true);
  lookUp(g.getSpheroidName().View(), 2, false);
}

void FileNames::lookUp(std::string_view name, int bit, bool dropDatumPrefix) {
  const auto field = static_cast<uint8_t>(1U << bit);
  std::string_view read = name;
  if (read.size() > kLongestNameRead) {
    // The word the cut falls in is no word of the name.
    read = read.substr(0, kLongestNameRead);
    while (!read.empty() && !plainName(read.substr(read.size() - 1)).empty()) read.remove_suffix(1);
  }
  names_[bit] = std::string(read.size() < name.size() ? name.substr(0, kLongestNameRead) : name);
  const std::string plain = plainName(read, dropDatumPrefix);
  const std::vector<std::pair<std::size_t, std::size_t>> words = wordsOf(plain);
  const CatalogueContents& contents = PrjBase::getInstance().GetContents();
  for (std::size_t first = 0; first < words.size(); ++first) {
    for (std::size_t last = first; last < words.size() && last < first + kMostWordsInRun; ++last) {
      const std::string_view run(plain.data() + words[first].first,
                                 words[last].second - words[first].first);
      for (const int32_t datum : datumsNamed(contents, run)) add(datums_, datum, field);
      for (const image::SystemName& named : systemsNamed(contents, run, false))
        if (named.code >= 0) add(geographic_, named.code, field);
    }
  }
}

uint8_t FileNames::of(const std::vector<std::pair<int32_t, uint8_t>>& named, int32_t code) {
  for (const auto& [known, fields] : named)
    if (known == code) return fields;
  return 0;
}

uint8_t FileNames::naming(const image::Geographic& system) const {
  return static_cast<uint8_t>(of(geographic_, system.code) | of(datums_, system.datumCode));
}

uint8_t FileNames::naming(const image::Projected& system) const {
  const CatalogueImage& image = PrjBase::getInstance().GetContents().image;
  return naming(image.geographic[system.geographicRow]);
}

int FileNames::weight(uint8_t fields) {
  int count = 0;
  for (unsigned rest = fields; rest != 0; rest &= rest - 1) ++count;
  return count;
}

std::string FileNames::describe(uint8_t fields) const {
  std::string out;
  int listed = 0;
  const int count = weight(fields);
  for (int bit = 0; bit < 3; ++bit) {
    if ((fields & (1U << bit)) == 0) continue;
    ++listed;
    out += listed == 1 ? "" : listed == count ? " and " : ", ";
    out += std::string(kFieldNames[bit]) + " \"" + names_[bit] + "\"";
  }
  return out;
}

}  // namespace hostref
