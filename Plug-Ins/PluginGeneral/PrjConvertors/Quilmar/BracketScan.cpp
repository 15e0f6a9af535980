#include "BracketScan.h"

#include <cstddef>
#include <cstring>

namespace prjcursor {

int firstUnquotedBracket(const char* text, int length, bool insideName) {
  bool quoted = insideName;
  int i = 0;
  while (i < length) {
    if (quoted) {
      // A name holds no bracket that counts: its closing quote is all that matters.
      const void* quote = std::memchr(text + i, '"', static_cast<std::size_t>(length - i));
      if (quote == nullptr) return length;
      i = static_cast<int>(static_cast<const char*>(quote) - text) + 1;
      quoted = false;
      continue;
    }
    // The next quote or bracket, or a NUL byte, which strcspn stops at too.
    i += static_cast<int>(std::strcspn(text + i, "\"[]"));
    if (i >= length) return length;
    if (text[i] == '[' || text[i] == ']') return i;
    quoted = text[i] == '"';
    ++i;
  }
  return length;
}

int closingBracketOf(const char* text, int length, int open) {
  bool quoted = false;
  int depth = 0;
  for (int i = open; i < length; ++i) {
    if (text[i] == '"') {
      quoted = !quoted;
    } else if (!quoted && text[i] == '[') {
      ++depth;
    } else if (!quoted && text[i] == ']' && --depth == 0) {
      return i;
    }
  }
  return length;
}

}  // namespace prjcursor
