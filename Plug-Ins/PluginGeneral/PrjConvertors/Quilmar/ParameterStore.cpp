#include "ParameterStore.h"

#include <cstdint>
#include <utility>

#include "prjcommon/AsciiCase.h"

namespace prjcursor {

void ParameterStore::add(CString&& name, double value, int cursorLength) {
  // The first elements are listed in order, repeats included, and find takes the first
  // match, so the first of equal names wins without a search here; later elements keep
  // only a name's first value.
  if (listedCount_ < kListed) {
    Entry& entry = listed_[listedCount_++];
    entry.name = std::move(name);
    entry.value = value;
    entry.cursorLength = cursorLength;
  } else {
    further_.try_emplace(std::string(name.View()), Further{value, cursorLength});
  }
}

const double* ParameterStore::find(std::string_view name) const {
  for (std::size_t i = 0; i < listedCount_; ++i)
    if (prjcommon::asciiEqualIgnoringCase(listed_[i].name.View(), name)) return &listed_[i].value;
  if (further_.empty()) return nullptr;
  const auto found = further_.find(std::string(name));
  return found == further_.end() ? nullptr : &found->second.value;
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
