#include "FileProjection.h"

#include "prjcommon/AsciiCase.h"

namespace prjimport {
namespace {

bool isWordByte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// text without its line ends: "\n", and the "\r" before one.
std::string joinedLines(std::string_view text) {
  std::string joined;
  joined.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') continue;
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    joined += text[i];
  }
  return joined;
}

}  // namespace

std::string fileProjectionName(std::string_view original) {
  const std::string text = joinedLines(original);
  int depth = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (quoted) {
      continue;
    } else if (c == ']') {
      --depth;
    } else if (c == '[') {
      if (depth++ != 1) continue;
      std::size_t start = i;
      while (start > 0 && isWordByte(text[start - 1])) --start;
      if (!prjcommon::asciiEqualIgnoringCase(std::string_view(text).substr(start, i - start),
                                             "PROJECTION"))
        continue;
      std::size_t open = text.find_first_not_of(' ', i + 1);
      if (open == std::string::npos || text[open] != '"') return std::string();
      const std::size_t close = text.find('"', open + 1);
      if (close == std::string::npos) return std::string();
      return text.substr(open + 1, close - open - 1);
    }
  }
  return std::string();
}

}  // namespace prjimport
