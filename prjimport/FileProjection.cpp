#include "FileProjection.h"

#include "prjcommon/AsciiCase.h"

namespace prjimport {
namespace {

bool isWordByte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Whether the byte at i belongs to a line end the converter removes: "\n", and the "\r"
// before one. The text is read as if those bytes were not there.
bool inLineEnd(std::string_view text, std::size_t i) {
  return text[i] == '\n' || (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n');
}

// text without its line ends.
std::string joinedLines(std::string_view text) {
  std::string joined;
  joined.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!inLineEnd(text, i)) joined += text[i];
  return joined;
}

// Whether the word that ends just before the bracket at open is PROJECTION in any letter
// case, line ends inside or before it passed over.
bool projectionKeywordBefore(std::string_view text, std::size_t open) {
  constexpr std::string_view kKeyword = "PROJECTION";
  std::size_t unmatched = kKeyword.size();  // keyword letters still to meet, from its end
  for (std::size_t i = open; i > 0; --i) {
    const char c = text[i - 1];
    if (inLineEnd(text, i - 1)) continue;
    if (!isWordByte(c)) break;
    if (unmatched == 0 ||
        prjcommon::asciiLower(c) != prjcommon::asciiLower(kKeyword[unmatched - 1]))
      return false;
    --unmatched;
  }
  return unmatched == 0;
}

// The bytes that change where the scan stands: quotes and brackets. Every other byte is
// passed over at once.
struct StructuralBytes {
  bool is[256] = {};
  constexpr StructuralBytes() {
    is[static_cast<unsigned char>('"')] = true;
    is[static_cast<unsigned char>('[')] = true;
    is[static_cast<unsigned char>(']')] = true;
  }
};
constexpr StructuralBytes kStructural;

}  // namespace

std::string fileProjectionName(std::string_view text) {
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (!kStructural.is[static_cast<unsigned char>(c)]) continue;
    if (c == '"') {
      // A quoted name holds no bracket that counts: go to its end at once.
      i = text.find('"', i + 1);
      if (i == std::string_view::npos) return std::string();
    } else if (c == ']') {
      --depth;
    } else if (c == '[') {
      if (depth++ != 1 || !projectionKeywordBefore(text, i)) continue;
      std::size_t open = i + 1;
      while (open < text.size() && (text[open] == ' ' || inLineEnd(text, open))) ++open;
      if (open == text.size() || text[open] != '"') return std::string();
      const std::size_t close = text.find('"', open + 1);
      if (close == std::string_view::npos) return std::string();
      const std::string_view name = text.substr(open + 1, close - open - 1);
      // The name as it lies, unless a line end inside it is to be left out.
      return name.find('\n') == std::string_view::npos ? std::string(name) : joinedLines(name);
    }
  }
  return std::string();
}

}  // namespace prjimport
