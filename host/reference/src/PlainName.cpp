#include <string>
#include <string_view>

#include "hostref/Catalogue.h"
#include "prjcommon/AsciiCase.h"

namespace hostref {

std::string plainName(std::string_view name, bool dropDatumPrefix) {
  // Written in place: the plain form is never longer than the name, since a space stands
  // only for characters that were dropped.
  std::string plain(name.size(), ' ');
  std::size_t length = 0;
  bool gap = false;
  for (const char c : name) {
    const char lower = prjcommon::asciiLower(c);
    if (!((lower >= 'a' && lower <= 'z') || (c >= '0' && c <= '9'))) {
      gap = true;
      continue;
    }
    if (gap && length > 0) plain[length++] = ' ';
    gap = false;
    plain[length++] = lower;
  }
  plain.resize(length);
  if (dropDatumPrefix && plain.size() > 2 && plain[0] == 'd' && plain[1] == ' ') plain.erase(0, 2);
  return plain;
}

}  // namespace hostref
