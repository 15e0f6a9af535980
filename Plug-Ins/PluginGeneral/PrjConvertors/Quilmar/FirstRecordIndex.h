// The first record of a catalogue table whose name, as a reader reads it, equals a text
// ignoring ASCII case: what a walk of the table from its first record finds, in one hash
// lookup.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "CatalogueNameRules.h"
#include "appframework/AppFramework.h"
#include "prjcommon/AsciiCase.h"

namespace prjcursor {

// An index of one table, one name length at a time, each made on a lookup of its length and
// kept while the host hands out the same table. The first lookup of a table makes nothing: it
// walks the table to its first match, which is all a run that looks up one name pays. The host
// promises the same table on every call, and never puts another catalogue's table where one it
// handed out stood, so a table's address and size tell whether the index is still its own. One
// index serves one thread. The index holds only positions and hashes: the names are read from the
// table's own records, copied nowhere.
template <class Record>
class FirstRecordIndex {
 public:
  explicit FirstRecordIndex(CatalogueNameForm form) : form_(form) {}

  // The first record of table whose name, read in this index's form, equals wanted ignoring
  // ASCII case, or null.
  const Record* find(const std::vector<Record>& table, const CString& wanted) {
    return find(table, wanted.View(), WantedForm::AsItStands);
  }

  // How the wanted text is read: as it stands, or with every "_" read as a space, which
  // spares a caller a copy of a long name to replace them in.
  enum class WantedForm { AsItStands, UnderscoresAsSpaces };

  // The first record of table whose name, read in this index's form, equals wanted read in
  // wantedForm, ignoring ASCII case, or null.
  const Record* find(const std::vector<Record>& table, std::string_view wanted,
                     WantedForm wantedForm) {
    if (&table != table_ || table.size() != size_ || table.data() != data_) reset(table);
    const bool underscores = wantedForm == WantedForm::UnderscoresAsSpaces;
    const std::size_t length = std::min(wanted.size(), kLongest);
    if (!walkedOnce_) {
      walkedOnce_ = true;
      return firstByWalk(table, wanted, underscores);
    }
    if (buckets_.empty()) buckets_.assign(kLongest + 1, Bucket{});
    Bucket& bucket = buckets_[length];
    if (bucket.mask == 0) fill(bucket, table, length);
    const uint32_t hash = hashOfWanted(wanted, underscores);
    // Records of equal names share a first slot, and the earlier one was placed first, so
    // the probe meets it first.
    for (std::size_t at = hash & bucket.mask; bucket.slots[at].row != kEmpty;
         at = (at + 1) & bucket.mask) {
      const Slot& slot = bucket.slots[at];
      if (slot.hash == hash && sameName(keyOf(table[slot.row].name.View()), wanted, underscores))
        return &table[slot.row];
    }
    return nullptr;
  }

 private:
  struct Slot {
    uint32_t hash;
    uint32_t row;
  };
  // One length's records: open addressing with linear probing, row kEmpty marking a free
  // slot; no slots until the length is first asked for.
  struct Bucket {
    std::vector<Slot> slots;
    std::size_t mask = 0;
  };
  static constexpr uint32_t kEmpty = UINT32_MAX;
  // Keys of this length and longer share one bucket.
  static constexpr std::size_t kLongest = 64;

  // The part of a record's name that is compared. A first word is a few characters, so it
  // is passed character by character rather than searched for.
  std::string_view keyOf(std::string_view name) const {
    if (form_ != CatalogueNameForm::WithoutFirstWord) return name;
    for (std::size_t i = 0; i < name.size(); ++i)
      if (name[i] == ' ') return name.substr(i + 1);
    return name;
  }

  // A character of a record's key as it is compared: in this index's form, lower-cased.
  char recordCharacter(char c) const {
    if (form_ == CatalogueNameForm::SpacesAsUnderscores && c == ' ') c = '_';
    return prjcommon::asciiLower(c);
  }

  // A character of the wanted text as it is compared: lower-cased, "_" read as a space when
  // the caller asks for that.
  static char wantedCharacter(char c, bool underscoresAsSpaces) {
    return underscoresAsSpaces && c == '_' ? ' ' : prjcommon::asciiLower(c);
  }

  // FNV-1a of the characters as compared.
  static uint32_t hashStep(uint32_t hash, char compared) {
    return (hash ^ static_cast<unsigned char>(compared)) * 16777619U;
  }
  static constexpr uint32_t kHashStart = 2166136261U;

  // A bucket holds keys of one length, and names of a catalogue mostly differ in their ends
  // (a year, a zone, a realisation) more than in their starts, so a hash reads only the last
  // kHashedTail characters of a key: keys that agree there share a hash and are told apart
  // by comparing them, as keys whose hashes collide always are. Eight characters reach past
  // a year or a zone ("can 1983", "Zone 10N"): in the reference catalogue at most four
  // geographic keys of one length share them, and at most ten datum keys, as share twelve.
  static constexpr std::size_t kHashedTail = 8;
  static std::string_view hashedTail(std::string_view text) {
    return text.size() > kHashedTail ? text.substr(text.size() - kHashedTail) : text;
  }

  // The hash of a record's key read in this index's form.
  uint32_t hashOfRecord(std::string_view key) const {
    uint32_t hash = kHashStart;
    for (const char c : hashedTail(key)) hash = hashStep(hash, recordCharacter(c));
    return hash;
  }

  // The hash of the wanted text as it is compared.
  static uint32_t hashOfWanted(std::string_view wanted, bool underscoresAsSpaces) {
    uint32_t hash = kHashStart;
    for (const char c : hashedTail(wanted))
      hash = hashStep(hash, wantedCharacter(c, underscoresAsSpaces));
    return hash;
  }

  bool sameName(std::string_view key, std::string_view wanted, bool underscoresAsSpaces) const {
    if (key.size() != wanted.size()) return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
      // Equal bytes other than a space or "_" read alike in every form, so only the rest
      // are read in the forms.
      if (key[i] == wanted[i] && key[i] != ' ' && key[i] != '_') continue;
      if (recordCharacter(key[i]) != wantedCharacter(wanted[i], underscoresAsSpaces)) return false;
    }
    return true;
  }

  // Whether a record's key, read in this index's form, falls in the bucket of this length.
  // Decided from the name's length and, for a name whose first word is dropped, from the
  // character just before where such a key would start, so that most records are ruled
  // out without reading their first word.
  bool keyInBucket(std::string_view name, std::size_t length) const {
    if (length == kLongest) return name.size() >= kLongest && keyOf(name).size() >= kLongest;
    if (form_ != CatalogueNameForm::WithoutFirstWord) return name.size() == length;
    if (name.size() < length) return false;
    if (name.size() > length && name[name.size() - length - 1] != ' ') return false;
    return keyOf(name).size() == length;
  }

  // The first record whose key, read in this index's form, equals wanted, found by walking
  // the table from its first record; most records are ruled out by their name's length.
  const Record* firstByWalk(const std::vector<Record>& table, std::string_view wanted,
                            bool underscoresAsSpaces) const {
    const std::size_t length = std::min(wanted.size(), kLongest);
    for (const Record& record : table) {
      const std::string_view name = record.name.View();
      if (keyInBucket(name, length) && sameName(keyOf(name), wanted, underscoresAsSpaces))
        return &record;
    }
    return nullptr;
  }

  // A new table: no lookup has walked it, no bucket holds a record yet, and no record is
  // linked to its length.
  void reset(const std::vector<Record>& table) {
    walkedOnce_ = false;
    buckets_.clear();
    linked_ = false;
    table_ = &table;
    size_ = table.size();
    data_ = table.data();
  }

  // Links each record to the next one whose key has the same length, reading every key once:
  // what every bucket is hashed from.
  void linkByLength(const std::vector<Record>& table) {
    nextOfLength_.assign(table.size(), kEmpty);
    firstOfLength_.fill(kEmpty);
    std::array<uint32_t, kLongest + 1> lastOfLength;
    lastOfLength.fill(kEmpty);
    uint32_t row = 0;
    for (const Record& record : table) {
      const std::size_t length = std::min(keyOf(record.name.View()).size(), kLongest);
      uint32_t& last = lastOfLength[length];
      (last == kEmpty ? firstOfLength_[length] : nextOfLength_[last]) = row;
      last = row++;
    }
    linked_ = true;
  }

  // The rows, in table order, whose keys have this length (or kLongest and more), following
  // the links of one walk that reads every key, made when a first bucket is filled.
  const std::vector<uint32_t>& rowsOfLength(const std::vector<Record>& table, std::size_t length) {
    std::vector<uint32_t>& rows = rowsFound_;
    rows.clear();
    if (!linked_) linkByLength(table);
    for (uint32_t row = firstOfLength_[length]; row != kEmpty; row = nextOfLength_[row])
      rows.push_back(row);
    return rows;
  }

  // Hashes the records whose keys have this length (or kLongest and more), in table order.
  void fill(Bucket& bucket, const std::vector<Record>& table, std::size_t length) {
    const std::vector<uint32_t>& rows = rowsOfLength(table, length);
    std::size_t capacity = 2;
    while (capacity < rows.size() + rows.size() / 2 + 1) capacity *= 2;
    bucket.slots.assign(capacity, Slot{0, kEmpty});
    bucket.mask = capacity - 1;
    for (const uint32_t row : rows) {
      const uint32_t hash = hashOfRecord(keyOf(table[row].name.View()));
      std::size_t at = hash & bucket.mask;
      while (bucket.slots[at].row != kEmpty) at = (at + 1) & bucket.mask;
      bucket.slots[at] = Slot{hash, row};
    }
  }

  CatalogueNameForm form_;
  const std::vector<Record>* table_ = nullptr;
  std::size_t size_ = 0;
  const Record* data_ = nullptr;
  bool walkedOnce_ = false;      // the table's first lookup has walked it
  std::vector<Bucket> buckets_;  // per key length, once a lookup has asked for a bucket
  // Once linked, per key length its first record and, per record, the next of its length:
  // kEmpty ends.
  bool linked_ = false;
  std::array<uint32_t, kLongest + 1> firstOfLength_{};
  std::vector<uint32_t> nextOfLength_;
  std::vector<uint32_t> rowsFound_;  // what rowsOfLength gives, its storage kept between calls
};

}  // namespace prjcursor
