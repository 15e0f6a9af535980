#include "Property.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzzsupport {
namespace {

// The names in PRJ_FUZZ_UNCHECKED, each between separators, read once.
const std::string& uncheckedList() {
  static const std::string list = [] {
    const char* value = std::getenv("PRJ_FUZZ_UNCHECKED");
    std::string names = value != nullptr ? value : "";
    for (char& c : names)
      if (c == ',' || c == '\t' || c == '\n') c = ' ';
    return " " + names + " ";
  }();
  return list;
}

}  // namespace

bool checked(std::string_view property) {
  const std::string& list = uncheckedList();
  return list.find(" " + std::string(property) + " ") == std::string::npos;
}

void require(bool holds, std::string_view property, std::string_view seen) {
  if (holds || !checked(property)) return;
  // At most a screenful of what was seen: the input itself is what libFuzzer keeps.
  const std::size_t shown = seen.size() < 2000 ? seen.size() : 2000;
  std::fprintf(stderr, "property failed: %.*s\n%.*s\n", static_cast<int>(property.size()),
               property.data(), static_cast<int>(shown), seen.data());
  std::abort();
}

}  // namespace fuzzsupport
