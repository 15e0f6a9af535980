#include "NestedElements.h"

#include <cstddef>
#include <cstring>

#include "ElementReasons.h"
#include "FailureLog.h"
#include "prjcommon/AsciiCase.h"

namespace prjcursor {
namespace {

bool isWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view withoutWhiteSpace(std::string_view text) {
  while (!text.empty() && isWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool endsWithIgnoringCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() &&
         prjcommon::asciiEqualIgnoringCase(text.substr(text.size() - end.size()), end);
}

}  // namespace

NestedKind nestedKindOf(std::string_view keyword) {
  keyword = withoutWhiteSpace(keyword);
  if (keyword.size() < 4) return NestedKind::Harmless;
  if (prjcommon::asciiEqualIgnoringCase(keyword, "AXIS")) return NestedKind::Axis;
  // UNIT, and the unit elements of other dialects (LENGTHUNIT, ANGLEUNIT, SCALEUNIT).
  if (endsWithIgnoringCase(keyword, "UNIT")) return NestedKind::Unit;
  return NestedKind::Harmless;
}

bool holdsValue(std::string_view keyword) {
  keyword = withoutWhiteSpace(keyword);
  // One keyword of each length, so the length picks the one to compare with.
  switch (keyword.size()) {
    case 4:
      return prjcommon::asciiEqualIgnoringCase(keyword, "UNIT");
    case 6:
      return prjcommon::asciiEqualIgnoringCase(keyword, "PRIMEM");
    case 8:
      return prjcommon::asciiEqualIgnoringCase(keyword, "SPHEROID");
    case 9:
      return prjcommon::asciiEqualIgnoringCase(keyword, "PARAMETER");
    default:
      return false;
  }
}

bool changesMeaning(NestedKind kind, std::string_view holder) {
  return kind == NestedKind::Axis || (kind == NestedKind::Unit && holdsValue(holder));
}

namespace {

// Whether c ends the text before a keyword: a ",", a bracket or a quote.
constexpr bool endsKeywordText(char c) { return c == ',' || c == '[' || c == ']' || c == '"'; }

// endsKeywordText for every byte, looked up in one step.
struct KeywordEnds {
  bool ends[256] = {};
  constexpr KeywordEnds() {
    for (int c = 0; c < 256; ++c) ends[c] = endsKeywordText(static_cast<char>(c));
  }
};
constexpr KeywordEnds kKeywordEnds;

// Whether keyword can be one that nestedKindOf finds other than harmless, told from its last
// letter alone (the S of AXIS, the T of UNIT), white space after it aside: most keywords
// are settled by this one look.
bool mayChangeMeaning(std::string_view keyword) {
  while (!keyword.empty() && isWhiteSpace(keyword.back())) keyword.remove_suffix(1);
  if (keyword.size() < 4) return false;
  const char last = prjcommon::asciiLower(keyword.back());
  return last == 's' || last == 't';
}

}  // namespace

int keywordStartBefore(const char* text, int open) {
  int start = open;
  while (start > 0 && !endsKeywordText(text[start - 1])) --start;
  while (start < open && isWhiteSpace(text[start])) ++start;
  return start;
}

GeographicNested firstMeaningfulNested(std::string_view text) {
  const char* c = text.data();
  const int length = static_cast<int>(text.size());
  // The keyword and "[" of the element open at each depth, the GEOGCS at 0, as deep as a
  // UNIT's holder in a GEOGCS lies (DATUM, SPHEROID) and a little beyond; deeper holders
  // are judged as holding no value, which only an AXIS changes.
  struct Holder {
    std::string_view keyword;
    int open;
  };
  constexpr int kTracked = 8;
  Holder holders[kTracked] = {{"GEOGCS", -1}};
  int depth = 0;
  // Where the text before the next "[" starts: after the last ",", bracket or quote.
  int keywordStart = 0;
  int i = 0;
  // The text starts inside the GEOGCS's name.
  bool quoted = true;
  while (i < length) {
    if (quoted) {
      // A name's brackets count for nothing: its closing quote is all that matters.
      const void* quote = std::memchr(c + i, '"', static_cast<std::size_t>(length - i));
      if (quote == nullptr) return {};
      quoted = false;
      keywordStart = i = static_cast<int>(static_cast<const char*>(quote) - c) + 1;
      continue;
    }
    while (i < length && !kKeywordEnds.ends[static_cast<unsigned char>(c[i])]) ++i;
    if (i == length) return {};
    const char at = c[i];
    if (at == '"') {
      quoted = true;
    } else if (at == '[') {
      int start = keywordStart;
      while (start < i && isWhiteSpace(c[start])) ++start;
      const std::string_view keyword(c + start, static_cast<std::size_t>(i - start));
      if (mayChangeMeaning(keyword)) {
        const Holder holder = depth < kTracked ? holders[depth] : Holder{std::string_view(), -1};
        const NestedKind kind = nestedKindOf(keyword);
        if (changesMeaning(kind, holder.keyword)) return {kind, start, holder.open};
      }
      ++depth;
      if (depth < kTracked) holders[depth] = {keyword, i};
    } else if (at == ']' && depth-- == 0) {
      return {};  // the GEOGCS's own "]"
    }
    keywordStart = ++i;
  }
  return {};
}

std::string nestedElementReason(NestedKind kind, std::string_view keyword, std::string_view holder,
                                std::string_view name) {
  keyword = withoutWhiteSpace(keyword);
  const std::string written =
      isWord(keyword) ? prjcommon::asciiUppered(keyword) : quotedForReason(keyword);
  const std::string element = prjcommon::asciiUppered(withoutWhiteSpace(holder));
  const std::string named = name.empty() ? "the " + element : element + " " + quotedForReason(name);
  if (kind == NestedKind::Axis)
    return named + " holds an " + written +
           ", and the host's system has no axis order or direction: the file's axes would be "
           "lost";
  return named + " gives its value in a " + written +
         " of its own, which the host's system cannot hold: the value would be read in "
         "another unit";
}

}  // namespace prjcursor
