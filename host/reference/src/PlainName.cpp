#include <string>
#include <string_view>

#include "hostref/Catalogue.h"
#include "prjcommon/AsciiCase.h"

namespace hostref {

std::string plainName(std::string_view name, bool dropDatumPrefix) {
  std::string plain;
  plain.reserve(name.size());
  bool gap = false;
  for (const char c : name) {
    const char lower = prjcommon::asciiLower(c);
    if (!((lower >= 'a' && lower <= 'z') || (c >= '0' && c <= '9'))) {
      gap = true;
      continue;
    }
    if (gap && !plain.empty()) plain += ' ';
    gap = false;
    plain += lower;
  }
  if (dropDatumPrefix && plain.size() > 2 && plain[0] == 'd' && plain[1] == ' ') plain.erase(0, 2);
  return plain;
}

}  // namespace hostref
