// The first record of a catalogue table whose name, as a reader reads it, equals a text
// ignoring ASCII case: what a walk of the table from its first record finds, in one hash
// lookup.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "appframework/AppFramework.h"
#include "prjcommon/AsciiCase.h"

namespace prjcursor {

// How a reader reads a catalogue record's name before comparing it with the file's.
enum class CatalogueNameForm {
  Whole,                // the name as it stands
  WithoutFirstWord,     // without its first word, through its first space, when it has one
  SpacesAsUnderscores,  // every space read as "_"
};

// An index of one table, made on the first walk and kept while the host hands out the same
// table. The host promises the same table on every call, and never puts another catalogue's
// table where one it handed out stood, so a table's address and size tell whether the index
// is still its own. One index serves one thread. The index holds only positions and hashes:
// the names are read from the table's own records, copied nowhere.
template <class Record>
class FirstRecordIndex {
 public:
  explicit FirstRecordIndex(CatalogueNameForm form) : form_(form) {}

  // The first record of table whose name, read in this index's form, equals wanted ignoring
  // ASCII case, or null.
  const Record* find(const std::vector<Record>& table, const CString& wanted) {
    if (&table != table_ || table.size() != size_ || table.data() != data_) rebuild(table);
    const std::string_view text = wanted.View();
    const uint32_t hash = hashOf(text, false);
    // Records of equal names share a first slot, and the earlier one was placed first, so
    // the probe meets it first.
    for (std::size_t at = hash & mask_; slots_[at].row != kEmpty; at = (at + 1) & mask_) {
      const Slot& slot = slots_[at];
      if (slot.hash == hash && sameName(keyOf(table[slot.row].name.View()), text))
        return &table[slot.row];
    }
    return nullptr;
  }

 private:
  struct Slot {
    uint32_t hash;
    uint32_t row;
  };
  static constexpr uint32_t kEmpty = UINT32_MAX;

  // The part of a record's name that is compared.
  std::string_view keyOf(std::string_view name) const {
    if (form_ != CatalogueNameForm::WithoutFirstWord) return name;
    const std::size_t space = name.find(' ');
    return space == std::string_view::npos ? name : name.substr(space + 1);
  }

  // A character of a record's key as it is compared: in this index's form, lower-cased.
  char recordCharacter(char c) const {
    if (form_ == CatalogueNameForm::SpacesAsUnderscores && c == ' ') c = '_';
    return prjcommon::asciiLower(c);
  }

  // FNV-1a of the characters as compared: a record's key read in this index's form, the
  // wanted text only lower-cased.
  uint32_t hashOf(std::string_view text, bool ofRecord) const {
    uint32_t hash = 2166136261u;
    for (char c : text) {
      const char compared = ofRecord ? recordCharacter(c) : prjcommon::asciiLower(c);
      hash = (hash ^ static_cast<unsigned char>(compared)) * 16777619u;
    }
    return hash;
  }

  bool sameName(std::string_view key, std::string_view wanted) const {
    if (key.size() != wanted.size()) return false;
    for (std::size_t i = 0; i < key.size(); ++i)
      if (recordCharacter(key[i]) != prjcommon::asciiLower(wanted[i])) return false;
    return true;
  }

  void rebuild(const std::vector<Record>& table) {
    std::size_t capacity = 16;
    while (capacity < table.size() + table.size() / 2) capacity *= 2;
    slots_.assign(capacity, Slot{0, kEmpty});
    mask_ = capacity - 1;
    for (std::size_t i = 0; i < table.size(); ++i) {
      const uint32_t hash = hashOf(keyOf(table[i].name.View()), true);
      std::size_t at = hash & mask_;
      while (slots_[at].row != kEmpty) at = (at + 1) & mask_;
      slots_[at] = Slot{hash, static_cast<uint32_t>(i)};
    }
    table_ = &table;
    size_ = table.size();
    data_ = table.data();
  }

  CatalogueNameForm form_;
  const std::vector<Record>* table_ = nullptr;
  std::size_t size_ = 0;
  const Record* data_ = nullptr;
  std::vector<Slot> slots_;  // open addressing, linear probing; row kEmpty marks a free slot
  std::size_t mask_ = 0;
};

}  // namespace prjcursor
