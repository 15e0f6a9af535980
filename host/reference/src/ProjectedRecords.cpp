/*
 * Answers lookups by code, bucket or authority from the sorted tables of the catalogue's image,
 * mostly by binary search. The image is only read here; records, lists and infos are made on first
 * demand and kept in members that mutex_ guards. The helpers rowOf, recordAt, recordName, aboutOf
 * and makeInfo take no lock themselves, because byCode, of, all and info call them while holding
 * mutex_, which a thread cannot lock twice. rowsOf, aliasesOf and standing read the image alone,
 * so they neither lock nor remember anything.
 */
#include "hostref/ProjectedRecords.h"

#include <algorithm>
#include <utility>

namespace hostref {
namespace {

// The two overloads let one comparison in makeInfo take a bare key or a row on either side, as
// std::equal_range calls it both ways round.
std::pair<bool, int32_t> keyOf(const std::pair<bool, int32_t>& key) { return key; }
std::pair<bool, int32_t> keyOf(const image::Replacement& r) { return {r.projected, r.code}; }

}  // namespace

// projectedByCode holds row numbers in order of the codes they lead to, so each comparison goes
// through the row to its code. The search relies on that order; a code that no row carries gives
// nullopt.
std::optional<uint32_t> ProjectedRecords::rowOf(int32_t code) const {
  using At = image::RowAt<image::Projected, image::ByCode>;
  const Rows<At>& order = image_->projectedByCode;
  const At* found = std::lower_bound(order.begin(), order.end(), code, [&](At at, int32_t wanted) {
    return image_->projected[at.row].code < wanted;
  });
  if (found == order.end() || image_->projected[found->row].code != code) return std::nullopt;
  return found->row;
}

tagPrjCoorSysTable ProjectedRecords::recordAt(uint32_t row) const {
  const image::Projected& p = image_->projected[row];
  tagPrjCoorSysTable r{};
  r.code = p.code;
  r.name = image_->cstring(p.name);
  r.geoCoorSysCode = p.geoCoorSysCode;
  r.projectionType = p.projectionType;
  r.unitName = image_->cstring(p.unitName);
  r.unit = p.unit;
  r.parameterCount = p.parameterCount;
  // Every slot is copied, not just the first parameterCount, so the record's array matches the
  // row's throughout.
  std::copy(p.parameter, p.parameter + kMaxProjectionParameters, r.parameter);
  r.otherDefinition = p.otherDefinition;
  return r;
}

// Records stand in row order, so the element at an index is the record of that row. The list is
// filled in a local and moved in when complete: if an allocation throws, all_ stays unset and the
// next call starts afresh.
const std::vector<tagPrjCoorSysTable>& ProjectedRecords::all() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (!all_) {
    std::vector<tagPrjCoorSysTable> records;
    records.reserve(image_->projected.size);
    for (uint32_t row = 0; row < image_->projected.size; ++row) records.push_back(recordAt(row));
    all_ = std::move(records);
  }
  return *all_;
}

// A code with no row gives null and is not remembered, so asking for it again repeats the search.
const tagPrjCoorSysTable* ProjectedRecords::byCode(int32_t code) const {
  const std::lock_guard<std::mutex> lock(mutex_);
  const auto made = byCode_.find(code);
  if (made != byCode_.end()) return &made->second;
  const std::optional<uint32_t> row = rowOf(code);
  if (!row) return nullptr;
  return &byCode_.emplace(code, recordAt(*row)).first->second;
}

// An empty bucket is remembered as an empty list, unlike an unknown code in byCode.
const std::vector<tagPrjCoorSysTable>& ProjectedRecords::of(int32_t geographicClass,
                                                            int32_t type) const {
  const std::lock_guard<std::mutex> lock(mutex_);
  const int64_t wanted = image::bucketKey(geographicClass, type);
  const auto made = of_.find(wanted);
  if (made != of_.end()) return made->second;
  std::vector<tagPrjCoorSysTable> records;
  const Rows<image::Bucket>& buckets = image_->buckets;
  const image::Bucket* bucket =
      std::lower_bound(buckets.begin(), buckets.end(), wanted,
                       [](const image::Bucket& b, int64_t key) { return b.key < key; });
  if (bucket != buckets.end() && bucket->key == wanted) {
    records.reserve(bucket->count);
    // A bucket is a run of bucketRows: with first 10 and count 3, the records come from entries
    // 10, 11 and 12, in that order.
    for (uint32_t i = 0; i < bucket->count; ++i)
      records.push_back(recordAt(image_->bucketRows[bucket->first + i].row));
  }
  return of_.emplace(wanted, std::move(records)).first->second;
}

// Finds the same bucket as of, but gives a view of the image's own run of rows and makes no
// records; the view is empty when there is no such bucket.
Rows<image::RowAt<image::Projected, image::InBucket>> ProjectedRecords::rowsOf(
    int32_t geographicClass, int32_t type) const {
  const int64_t wanted = image::bucketKey(geographicClass, type);
  const Rows<image::Bucket>& buckets = image_->buckets;
  const image::Bucket* bucket =
      std::lower_bound(buckets.begin(), buckets.end(), wanted,
                       [](const image::Bucket& b, int64_t key) { return b.key < key; });
  if (bucket == buckets.end() || bucket->key != wanted) return {};
  return {image_->bucketRows.data + bucket->first, bucket->count};
}

std::vector<std::string> ProjectedRecords::aliasesOf(int32_t code) const {
  const Rows<image::Alias>& aliases = image_->projectedAliases;
  // Only the code is compared, so the probe's empty name plays no part. A code without aliases
  // gives an empty range, and so an empty list.
  const auto [begin, end] = std::equal_range(
      aliases.begin(), aliases.end(), image::Alias{code, {}},
      [](const image::Alias& a, const image::Alias& b) { return a.code < b.code; });
  std::vector<std::string> names;
  for (const image::Alias* a = begin; a != end; ++a) names.emplace_back(image_->text(a->name));
  return names;
}

const SystemInfo* ProjectedRecords::info(int32_t code, bool projected) const {
  const std::lock_guard<std::mutex> lock(mutex_);
  // The kind goes in bit 32 and the code in the 32 bits below: projected code 5 gives 4294967301.
  // The cast to uint32_t keeps a negative code from spreading its sign into the upper half;
  // geographic code -1 gives 4294967295.
  const int64_t wanted = (static_cast<int64_t>(projected) << 32) ^ static_cast<uint32_t>(code);
  const auto [at, added] = info_.try_emplace(wanted);
  if (added) {
    // Made where it stays; an entry left unmade by a failure is not kept.
    try {
      makeInfo(code, projected, at->second);
    } catch (...) {
      // If the empty entry stayed, the next call would find it and answer null, as for a code that
      // names nothing.
      info_.erase(at);
      throw;
    }
  }
  // An entry that makeInfo left empty stays in the map, so an unknown code is answered with null
  // without another search.
  return at->second ? &*at->second : nullptr;
}

// aboutKeys runs parallel to abouts: the position of a key is the position of its about.
const image::About* ProjectedRecords::aboutOf(int32_t code, bool projected) const {
  const Rows<image::SystemKey>& aboutKeys = image_->aboutKeys;
  const int64_t wanted = image::systemKeyOf(projected, code);
  const image::SystemKey* at =
      std::lower_bound(aboutKeys.begin(), aboutKeys.end(), wanted,
                       [](const image::SystemKey& k, int64_t w) { return k.key < w; });
  return at != aboutKeys.end() && at->key == wanted ? &image_->abouts[at - aboutKeys.begin()]
                                                    : nullptr;
}

// Gives the first match in the image's order. If the about at position 7 has 50 as both codes and
// the one at 3 has code 20 but authority code 50, the key search for 50 finds 7, then the
// renumbered positions bring the answer back to 3.
const image::About* ProjectedRecords::aboutOfAuthority(int32_t authorityCode, bool projected,
                                                       bool esri) const {
  const Rows<image::About>& abouts = image_->abouts;
  const auto matches = [&](const image::About& a) {
    return a.projected == projected && a.esri == esri && a.authorityCode == authorityCode;
  };
  const Renumbered* renumbered = nullptr;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!renumbered_) {
      Renumbered made;
      // Equal sizes are checked first, since the loop indexes both tables with one counter.
      made.inKeyOrder = image_->aboutKeys.size == abouts.size;
      for (uint32_t i = 0; i < abouts.size && made.inKeyOrder; ++i) {
        const image::About& a = abouts[i];
        const int64_t key = image::systemKeyOf(a.projected, a.code);
        made.inKeyOrder =
            image_->aboutKeys[i].key == key && (i == 0 || image_->aboutKeys[i - 1].key <= key);
        if (a.authorityCode != a.code) made.positions.push_back(i);
      }
      // The loop may have stopped midway, leaving a partial list; the full scan below does not use
      // it.
      if (!made.inKeyOrder) made.positions.clear();
      renumbered_ = std::move(made);
    }
    // The pointer is read after the lock is released, which relies on renumbered_ being set once
    // and not replaced.
    renumbered = &*renumbered_;
  }
  if (!renumbered->inKeyOrder) {
    for (const image::About& a : abouts)
      if (matches(a)) return &a;
    return nullptr;
  }
  // A match either has authorityCode as its own code, among the abouts at that key, or is
  // one of those renumbered; the first in the image's order is the nearer of the two.
  std::size_t first = abouts.size;
  const Rows<image::SystemKey>& keys = image_->aboutKeys;
  const int64_t wanted = image::systemKeyOf(projected, authorityCode);
  // Several abouts can share a key, so the run is walked until one also has the authority and
  // authority code asked for.
  for (const image::SystemKey *at =
           std::lower_bound(keys.begin(), keys.end(), wanted,
                            [](const image::SystemKey&k, int64_t w) { return k.key < w; });
       at != keys.end() && at->key == wanted; ++at)
    if (matches(abouts[at - keys.begin()])) {
      first = static_cast<std::size_t>(at - keys.begin());
      break;
    }
  for (const uint32_t i : renumbered->positions) {
    // Positions were collected in ascending order, so none from here on can come before the match
    // already found.
    if (i >= first) break;
    if (matches(abouts[i])) {
      first = i;
      break;
    }
  }
  return first < abouts.size ? &abouts[first] : nullptr;
}

std::optional<SystemStanding> ProjectedRecords::standing(int32_t code, bool projected) const {
  if (const image::About* about = aboutOf(code, projected))
    return SystemStanding{about->deprecated, about->esri, about->authorityCode,
                          image_->text(about->name)};
  // Without an about record a catalogue system is a live EPSG one of its record's name.
  const std::optional<image::Text> name = recordName(code, projected);
  if (!name) return std::nullopt;
  return SystemStanding{false, false, code, image_->text(*name)};
}

// Leaves made empty when the code has neither an about nor a record, which info turns into null.
// Runs with mutex_ held by info.
void ProjectedRecords::makeInfo(int32_t code, bool projected,
                                std::optional<SystemInfo>& made) const {
  const image::About* about = aboutOf(code, projected);
  std::optional<image::Text> name;
  if (about == nullptr) {
    // Without an about record a catalogue system is a live EPSG one of its record's name.
    name = recordName(code, projected);
    if (!name) return;
  }
  SystemInfo& info = made.emplace();
  info.authorityCode = code;
  if (about == nullptr) {
    info.name = std::string(image_->text(*name));
    return;
  }
  if (about->esri) info.authority = "ESRI";
  info.authorityCode = about->authorityCode;
  info.deprecated = about->deprecated;
  // Texts are made at their size (assigning one into an empty string costs more).
  info.name = std::string(image_->text(about->name));
  if (about->hasArea)
    info.area.emplace(Area{std::string(image_->text(about->areaName)), about->south, about->west,
                           about->north, about->east});
  // The reader takes replacements only of systems that an about record calls deprecated.
  if (!info.deprecated) return;
  // Pairs compare the kind first, then the code, so the search needs the replacements sorted with
  // geographic systems before projected ones, and by code within each.
  const auto key = std::make_pair(projected, code);
  const Rows<image::Replacement>& replacements = image_->replacements;
  const auto [begin, end] =
      std::equal_range(replacements.begin(), replacements.end(), key,
                       [](const auto& a, const auto& b) { return keyOf(a) < keyOf(b); });
  for (const image::Replacement* r = begin; r != end; ++r)
    info.replacedBy.push_back(
        {r->esri ? "ESRI" : "EPSG", r->authorityCode, std::string(image_->text(r->name))});
}

std::optional<image::Text> ProjectedRecords::recordName(int32_t code, bool projected) const {
  if (projected) {
    const std::optional<uint32_t> row = rowOf(code);
    if (!row) return std::nullopt;
    return image_->projected[*row].name;
  }
  using At = image::RowAt<image::Geographic, image::ByCode>;
  const Rows<At>& byCode = image_->geographicByCode;
  const At* found = std::lower_bound(
      byCode.begin(), byCode.end(), code,
      [&](At at, int32_t wanted) { return image_->geographic[at.row].code < wanted; });
  if (found != byCode.end() && image_->geographic[found->row].code == code)
    return image_->geographic[found->row].name;
  return std::nullopt;
}

}  // namespace hostref
