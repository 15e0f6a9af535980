// The first record of a catalogue table whose name, as a reader transforms it, equals a
// text ignoring ASCII case: what a walk of the table from its first record finds, in one
// hash lookup.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "appframework/AppFramework.h"
#include "prjcommon/AsciiCase.h"

namespace prjcursor {

// An index of one table, made on the first walk and kept while the host hands out the same
// table. The host promises the same table on every call, and never puts another catalogue's
// table where one it handed out stood, so a table's address and size tell whether the index
// is still its own. One index serves one thread.
template <class Record>
class FirstRecordIndex {
 public:
  // The name of a record as the reader compares it (for instance without its first word).
  using Transform = void (*)(CString& name);

  explicit FirstRecordIndex(Transform transform) : transform_(transform) {}

  // The first record of table whose transformed name equals wanted ignoring ASCII case, or
  // null.
  const Record* find(const std::vector<Record>& table, const CString& wanted) {
    if (&table != table_ || table.size() != size_ || table.data() != data_) rebuild(table);
    const auto found = first_.find(prjcommon::asciiLowered(wanted.View()));
    return found == first_.end() ? nullptr : &table[found->second];
  }

 private:
  void rebuild(const std::vector<Record>& table) {
    first_.clear();
    first_.reserve(table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
      CString name = table[i].name;
      transform_(name);
      first_.try_emplace(prjcommon::asciiLowered(name.View()),
                         i);  // the earlier record of a key stays
    }
    table_ = &table;
    size_ = table.size();
    data_ = table.data();
  }

  Transform transform_;
  const std::vector<Record>* table_ = nullptr;
  std::size_t size_ = 0;
  const Record* data_ = nullptr;
  std::unordered_map<std::string, std::size_t> first_;
};

}  // namespace prjcursor
