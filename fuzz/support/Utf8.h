// What a text shown to people or read by programs may hold.
#pragma once

#include <string_view>

namespace fuzzsupport {

// Whether text is UTF-8 as a JSON reader must accept it: no stray continuation byte, no
// overlong form, no surrogate, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);

// The first C0 control byte (or DEL) of text that is not one of allowed; npos when there is
// none.
std::size_t firstC0Control(std::string_view text, std::string_view allowed = {});

// The first C1 control written in UTF-8 (U+0080 to U+009F, which some terminals obey as
// they obey ESC); npos when there is none.
std::size_t firstC1Control(std::string_view text);

// Whether text holds no control character but those of allowed.
inline bool controlFree(std::string_view text, std::string_view allowed = {}) {
  return firstC0Control(text, allowed) == std::string_view::npos &&
         firstC1Control(text) == std::string_view::npos;
}

}  // namespace fuzzsupport
