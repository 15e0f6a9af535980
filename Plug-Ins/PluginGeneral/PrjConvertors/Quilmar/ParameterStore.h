// The PARAMETER elements of one PROJCS, by name.
#pragma once

#include <string>
#include <unordered_map>

#include "appframework/AppFramework.h"

namespace prjcursor {

// For each parameter name, ignoring ASCII case, the value of its first element, as the
// parameter phase takes the first of two equal names. A projection type names at most 8
// parameters, but a file may hold more elements than that, and the one a record names may
// stand after eight others; so the store takes every name rather than dropping the ninth
// and later elements, and grows as needed, so nothing is ever written past its end.
// Repeated names take no further room.
class ParameterStore {
 public:
  // Keeps value for name unless an earlier element had the same name.
  void add(const CString& name, double value);
  // The value of the first element named name, ignoring case; null when there is none.
  const double* find(const CString& name) const;

 private:
  // Names equal ignoring ASCII case (as CompareNoCase sees them) have the same key.
  static std::string key(const CString& name);

  std::unordered_map<std::string, double> firstValues_;
};

}  // namespace prjcursor
