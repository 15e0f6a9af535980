#include <string>
#include <string_view>

#include "hostref/Catalogue.h"

namespace hostref {

std::string plainName(std::string_view name, bool dropDatumPrefix) {
  std::string plain;
  plain.reserve(name.size());
  bool gap = false;
  for (const char c : name) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    const bool upper = c >= 'A' && c <= 'Z';
    if (!letter && !upper) {
      gap = true;
      continue;
    }
    if (gap && !plain.empty()) plain += ' ';
    gap = false;
    plain += upper ? static_cast<char>(c + 32) : c;
  }
  if (dropDatumPrefix && plain.size() > 2 && plain[0] == 'd' && plain[1] == ' ') plain.erase(0, 2);
  return plain;
}

}  // namespace hostref
