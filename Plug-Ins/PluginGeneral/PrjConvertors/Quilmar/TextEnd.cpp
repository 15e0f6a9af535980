#include "TextEnd.h"

#include <cstddef>
#include <vector>

#include "ElementReasons.h"
#include "FailureLog.h"
#include "TextCursor.h"
#include "prjcommon/AsciiCase.h"

namespace prjcursor {
namespace {

bool isWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// An element still open where the text ends: where its keyword starts and its "[" stands.
struct OpenElement {
  std::size_t keywordStart;
  std::size_t bracket;
};

// The elements open at the end of a text, outermost first, and whether it ends inside a
// quoted name. Empty when the root element closes, and when a name
// holds a bracket.
struct TextEnding {
  std::vector<OpenElement> open;
  bool insideName = false;
  bool offsetInClosedElement = false;  // the failure's offset lies in an element that closed
};

// Reads the brackets of text outside quoted names, noting whether offset lies from the
// keyword to the "]" of an element that closes.
TextEnding endingOf(std::string_view text, std::size_t offset) {
  TextEnding ending;
  std::size_t keywordStart = 0;
  bool quoted = false;
  std::vector<OpenElement>& open = ending.open;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      quoted = c != '"';
      // A name holding a bracket is most likely a quote out of place: the brackets after it
      // cannot be told.
      if (c == '[' || c == ']') return {};
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      keywordStart = i + 1;
    } else if (c == '[') {
      while (keywordStart < i && isWhiteSpace(text[keywordStart])) ++keywordStart;
      open.push_back({keywordStart, i});
      keywordStart = i + 1;
    } else if (c == ']') {
      if (open.empty()) return {};
      if (open.back().keywordStart <= offset && offset <= i) ending.offsetInClosedElement = true;
      open.pop_back();
      if (open.empty()) return {};
      keywordStart = i + 1;
    }
  }
  ending.insideName = quoted;
  return ending;
}

// The keyword of an open element as a reason names it: as written when it is a plain word,
// else quoted.
std::string keywordOf(std::string_view text, const OpenElement& element) {
  const std::string_view keyword =
      text.substr(element.keywordStart, element.bracket - element.keywordStart);
  return keyword.size() <= 20 && isWord(keyword) ? std::string(keyword) : quotedForReason(keyword);
}

// The element's name, quoted, when it follows its "[" whole; empty otherwise.
std::string nameOf(std::string_view text, const OpenElement& element) {
  std::size_t at = element.bracket + 1;
  while (at < text.size() && text[at] == ' ') ++at;
  if (at >= text.size() || text[at] != '"') return std::string();
  const std::size_t close = text.find('"', at + 1);
  if (close == std::string_view::npos) return std::string();
  return " " + quotedForReason(text.substr(at + 1, close - at - 1));
}

// How many times c occurs in text.
std::size_t occurrences(std::string_view text, char c) {
  std::size_t count = 0;
  for (std::size_t at = text.find(c); at != std::string_view::npos; at = text.find(c, at + 1))
    ++count;
  return count;
}

// Where the text's last character other than white space ends.
int endOf(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && (isWhiteSpace(text[end - 1]) || text[end - 1] == '\0')) --end;
  return static_cast<int>(end);
}

}  // namespace

std::optional<TextEndReason> textEndReason(std::string_view joined, int offset,
                                           PrjReadFailure::Kind kind) {
  // Only a text whose root the readers took: the reasons of any other stand as they are.
  std::size_t start = joined.find_first_not_of(' ');
  const std::size_t bracket = joined.find('[');
  if (start == std::string_view::npos || bracket == std::string_view::npos) return std::nullopt;
  const std::string_view root = joined.substr(start, bracket - start);
  if (!prjcommon::asciiEqualIgnoringCase(root, "PROJCS") &&
      !prjcommon::asciiEqualIgnoringCase(root, "GEOGCS"))
    return std::nullopt;

  // A text that ends inside an element opens more brackets than it closes: most failures
  // are of whole texts, told apart by a search that passes over the rest of the text.
  if (occurrences(joined, '[') <= occurrences(joined, ']')) return std::nullopt;
  const auto at = static_cast<std::size_t>(offset);
  const TextEnding ending = endingOf(joined, at);
  if (ending.open.empty() || ending.offsetInClosedElement) return std::nullopt;
  // A value the file writes is at fault whatever follows it; a value the reader found no
  // number for is one the end left out.
  if (kind == PrjReadFailure::Kind::Value &&
      scanNumberText(joined.data() + (at < joined.size() ? at : joined.size())).result == 1)
    return std::nullopt;

  const OpenElement& innermost = ending.open.back();
  // The elements it stands in, nearest first; of a deep nesting, the three nearest and the
  // root.
  constexpr std::size_t kNearestNamed = 3;
  std::string where;
  const std::size_t outer = ending.open.size() - 1;
  for (std::size_t i = outer; i-- > 0;) {
    if (outer - i > kNearestNamed && i > 0) {
      where += ", ...";
      i = 0;
    }
    where += (where.empty() ? " (in " : ", in ") + keywordOf(joined, ending.open[i]);
  }
  if (!where.empty()) where += ")";
  std::string reason = "the text ends inside the ";
  if (ending.insideName) {
    reason += "name of the " + keywordOf(joined, innermost) + where + ", before its closing quote";
  } else {
    reason += keywordOf(joined, innermost) + nameOf(joined, innermost) + where +
              ", before its closing \"]\"";
  }
  return TextEndReason{std::move(reason), endOf(joined)};
}

}  // namespace prjcursor
