#include "NestedElements.h"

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
  if (prjcommon::asciiEqualIgnoringCase(keyword, "AXIS")) return NestedKind::Axis;
  // UNIT, and the unit elements of other dialects (LENGTHUNIT, ANGLEUNIT, SCALEUNIT).
  if (endsWithIgnoringCase(keyword, "UNIT")) return NestedKind::Unit;
  return NestedKind::Harmless;
}

bool holdsValue(std::string_view keyword) {
  keyword = withoutWhiteSpace(keyword);
  for (const std::string_view valued : {"PARAMETER", "PRIMEM", "UNIT", "SPHEROID"})
    if (prjcommon::asciiEqualIgnoringCase(keyword, valued)) return true;
  return false;
}

bool changesMeaning(NestedKind kind, std::string_view holder) {
  return kind == NestedKind::Axis || (kind == NestedKind::Unit && holdsValue(holder));
}

int keywordStartBefore(const char* text, int open) {
  int start = open;
  while (start > 0 && std::strchr(",[]\"", text[start - 1]) == nullptr) --start;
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
  bool quoted = true;
  int i = 0;
  while (i < length) {
    if (quoted) {
      // A name's brackets count for nothing: its closing quote is all that matters.
      const void* quote = std::memchr(c + i, '"', static_cast<std::size_t>(length - i));
      if (quote == nullptr) return {};
      i = static_cast<int>(static_cast<const char*>(quote) - c) + 1;
      quoted = false;
      continue;
    }
    // The next quote or bracket, or a NUL byte, which strcspn stops at too.
    i += static_cast<int>(std::strcspn(c + i, "\"[]"));
    if (i >= length) return {};
    if (c[i] == '"') {
      quoted = true;
    } else if (c[i] == '[') {
      const int start = keywordStartBefore(c, i);
      const std::string_view keyword(c + start, static_cast<std::size_t>(i - start));
      const Holder holder = depth < kTracked ? holders[depth] : Holder{std::string_view(), -1};
      const NestedKind kind = nestedKindOf(keyword);
      if (changesMeaning(kind, holder.keyword)) return {kind, start, holder.open};
      ++depth;
      if (depth < kTracked) holders[depth] = {keyword, i};
    } else if (c[i] == ']' && depth-- == 0) {
      return {};  // the GEOGCS's own "]"
    }
    ++i;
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
