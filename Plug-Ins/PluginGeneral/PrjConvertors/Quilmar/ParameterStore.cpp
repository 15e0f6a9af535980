#include "ParameterStore.h"

#include "prjcommon/AsciiCase.h"

namespace prjcursor {

void ParameterStore::add(const CString& name, double value) {
  firstValues_.try_emplace(key(name), value);
}

const double* ParameterStore::find(const CString& name) const {
  const auto found = firstValues_.find(key(name));
  return found == firstValues_.end() ? nullptr : &found->second;
}

std::string ParameterStore::key(const CString& name) {
  return prjcommon::asciiLowered(name.View());
}

}  // namespace prjcursor
