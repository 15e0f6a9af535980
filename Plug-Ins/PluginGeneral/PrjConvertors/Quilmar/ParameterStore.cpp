#include "ParameterStore.h"

#include <cstdint>

#include "prjcommon/AsciiCase.h"

namespace prjcursor {

void ParameterStore::add(std::string_view name, double value) {
  firstValues_.try_emplace(name, value);
}

const double* ParameterStore::find(std::string_view name) const {
  const auto found = firstValues_.find(name);
  return found == firstValues_.end() ? nullptr : &found->second;
}

std::size_t ParameterStore::NoCaseHash::operator()(std::string_view name) const noexcept {
  // FNV-1a over the lower-cased characters.
  uint64_t hash = 14695981039346656037ULL;
  for (const char c : name)
    hash = (hash ^ static_cast<unsigned char>(prjcommon::asciiLower(c))) * 1099511628211ULL;
  return static_cast<std::size_t>(hash);
}

bool ParameterStore::NoCaseEqual::operator()(std::string_view a,
                                             std::string_view b) const noexcept {
  return prjcommon::asciiEqualIgnoringCase(a, b);
}

}  // namespace prjcursor
