// The PARAMETER elements of one PROJCS, by name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "appframework/AppFramework.h"

namespace prjcursor {

// For each parameter name, ignoring ASCII case, the value of its first element, as the
// parameter phase takes the first of two equal names. A projection type names at most 8
// parameters, but a file may hold more elements than that, and the one a record names may
// stand after eight others; so the store takes every name rather than dropping the ninth
// and later elements, and grows as needed, so nothing is ever written past its end.
// Repeats after the first few elements take no further room.
class ParameterStore {
 public:
  // A name's first element: the name as written, its value, and the cursor's length just
  // after the value (where a reason about it is placed).
  struct Kept {
    std::string_view name;
    double value;
    int cursorLength;
  };

  // Keeps value for name, taken from the caller, unless an earlier element had the same name;
  // cursorLength is the cursor's length just after the value.
  void add(CString&& name, double value, int cursorLength);
  // The value of the first element named name, ignoring case; null when there is none.
  const double* find(std::string_view name) const;
  // Calls visit(const Kept&) once for each name, ignoring case, with its first element; in
  // no set order (the earliest element has the longest cursor).
  template <class Visit>
  void forEachName(Visit&& visit) const {
    for (std::size_t i = 0; i < listedCount_; ++i) {
      const Entry& entry = listed_[i];
      if (find(entry.name.View()) == &entry.value)  // a repeat finds an earlier entry
        visit(Kept{entry.name.View(), entry.value, entry.cursorLength});
    }
    for (const auto& [name, further] : further_)
      if (find(name) == &further.value) visit(Kept{name, further.value, further.cursorLength});
  }

 private:
  // Names equal ignoring ASCII case (as CompareNoCase sees them) hash and compare equal.
  struct NoCaseHash {
    std::size_t operator()(std::string_view name) const noexcept;
  };
  struct NoCaseEqual {
    bool operator()(std::string_view a, std::string_view b) const noexcept;
  };

  // A file's first few elements are compared one by one, without hashing; elements beyond
  // the usual count are hashed by name, so that a file of many costs linear time.
  struct Entry {
    CString name;
    double value = 0.0;
    int cursorLength = 0;
  };
  struct Further {
    double value;
    int cursorLength;
  };
  static constexpr std::size_t kListed = 8;
  Entry listed_[kListed];
  std::size_t listedCount_ = 0;
  std::unordered_map<std::string, Further, NoCaseHash, NoCaseEqual> further_;
};

}  // namespace prjcursor
