#include "ParameterStore.h"

namespace prjcursor {

void ParameterStore::add(const CString& name, double value) {
  firstValues_.try_emplace(key(name), value);
}

const double* ParameterStore::find(const CString& name) const {
  const auto found = firstValues_.find(key(name));
  return found == firstValues_.end() ? nullptr : &found->second;
}

std::string ParameterStore::key(const CString& name) {
  std::string lowered(name.GetString(), static_cast<std::size_t>(name.GetLength()));
  for (char& c : lowered) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  return lowered;
}

}  // namespace prjcursor
