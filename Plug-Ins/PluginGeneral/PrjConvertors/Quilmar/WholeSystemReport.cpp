#include "WholeSystemReport.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "BracketScan.h"
#include "ElementReasons.h"
#include "FailureLog.h"
#include "TextCursor.h"
#include "prjcommon/AsciiCase.h"

namespace prjcursor {
namespace {

// The rest of a GEOGCS's text, read where it lies: the cursor steps of the readers
// (TextCursor.h) taken on a view of the text instead of on a copy of it. A view is a suffix
// of a cursor's text, so that its characters are followed by a NUL as the cursor's are.
class GeographicView {
 public:
  explicit GeographicView(std::string_view text) : rest_(text) {}

  int length() const { return static_cast<int>(rest_.size()); }
  // As firstCharacter.
  char first() const { return rest_.empty() ? '\0' : rest_.front(); }
  // As skipThrough.
  void skipThrough(char c) {
    const std::size_t at = rest_.find(c);
    if (at != std::string_view::npos) rest_.remove_prefix(at + 1);
  }
  // As trimSpaces.
  void trimSpaces() {
    const std::size_t at = rest_.find_first_not_of(' ');
    rest_.remove_prefix(at == std::string_view::npos ? rest_.size() : at);
  }
  // As readKeyword.
  std::string_view keyword() const {
    const std::size_t at = rest_.find('[');
    return rest_.substr(0, at == std::string_view::npos ? 0 : at);
  }
  // Passes the name of the element whose keyword was just read, with its closing quote, as
  // readQuotedName then skipThrough '"' do.
  void passName() {
    skipThrough('"');
    skipThrough('"');
  }
  // Moves to the next child of the element the view stands in, through its ","; false,
  // consuming nothing, when the element's "]" comes first.
  bool nextChild() {
    // The first "," or "]", in one search that passes NUL bytes too.
    std::size_t comma = 0;
    for (;;) {
      comma += std::strcspn(rest_.data() + comma, ",]");
      if (comma >= rest_.size() || rest_[comma] == ']') return false;
      if (rest_[comma] == ',') break;
      ++comma;
    }
    rest_.remove_prefix(comma + 1);
    trimSpaces();
    return true;
  }
  // Scans the next child of the element as a number into value, as scanNumber does; value
  // stays as it was when the child is no finite number. False when the element has no
  // further child.
  bool nextValue(std::optional<double>& value) {
    if (!nextChild()) return false;
    const ScannedNumber scanned = scanNumberText(rest_.data());
    if (scanned.result == 1 && std::isfinite(scanned.value)) value = scanned.value;
    return true;
  }
  // As skipNestedElements, the view standing outside any name.
  void skipNestedElements() {
    for (;;) {
      const std::size_t open = firstUnquotedBracket();
      if (open == rest_.size() || rest_[open] == ']') return;
      const std::size_t close = closingBracketOf(open);
      if (close == rest_.size()) return;
      rest_.remove_prefix(close + 1);
    }
  }

 private:
  // As firstUnquotedBracket, outside any name.
  std::size_t firstUnquotedBracket() const {
    return static_cast<std::size_t>(prjcursor::firstUnquotedBracket(rest_.data(), length(), false));
  }
  // As closingBracketOf.
  std::size_t closingBracketOf(std::size_t open) const {
    return static_cast<std::size_t>(
        prjcursor::closingBracketOf(rest_.data(), length(), static_cast<int>(open)));
  }

  std::string_view rest_;
};

// The GEOGCS's children whose numbers are read, by keyword (ignoring case), and any other.
enum class Child { Datum, PrimeMeridian, Unit, Other };
Child childOf(std::string_view keyword) {
  if (prjcommon::asciiEqualIgnoringCase(keyword, "DATUM")) return Child::Datum;
  if (prjcommon::asciiEqualIgnoringCase(keyword, "PRIMEM")) return Child::PrimeMeridian;
  if (prjcommon::asciiEqualIgnoringCase(keyword, "UNIT")) return Child::Unit;
  return Child::Other;
}

// The SPHEROID's two numbers, when it stands as the DATUM's first child; leaves the view
// before the DATUM's "]".
void readDatumNumbers(GeographicView& text, PrjWrittenGeographic& written) {
  if (text.nextChild() && prjcommon::asciiEqualIgnoringCase(text.keyword(), "SPHEROID")) {
    text.passName();
    if (text.nextValue(written.semiMajorAxis)) text.nextValue(written.inverseFlattening);
    text.skipNestedElements();
    text.skipThrough(']');
  }
  text.skipNestedElements();
}

// One "]" of a GEOGCS's text: where it stands, the keyword of the element it closes (a view
// of the text) and how deep that element lies (0 for the GEOGCS, 1 for its children).
struct Closing {
  int index;
  std::string_view keyword;
  int depth;
};

// Two closing brackets in a row, the second right after the first.
struct ClosingPair {
  Closing first;
  Closing second;
};

// Index of the GEOGCS's own "]" in text, which starts inside its name; brackets inside
// quoted names open and close nothing. -1 when the GEOGCS never closes.
// A name is passed to its closing quote in one search, and the text outside names to the
// next quote or bracket, or NUL byte, in another; text is followed by a NUL.
int ownClosingBracket(std::string_view text) {
  bool quoted = true;
  int depth = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (quoted) {
      const std::size_t quote = text.find('"', i);
      if (quote == std::string_view::npos) return -1;
      i = quote + 1;
      quoted = false;
      continue;
    }
    i += std::strcspn(text.data() + i, "\"[]");
    if (i >= text.size()) return -1;
    if (text[i] == '"') {
      quoted = true;
    } else if (text[i] == '[') {
      ++depth;
    } else if (text[i] == ']' && depth-- == 0) {
      return static_cast<int>(i);
    }
    ++i;
  }
  return -1;
}

// Walks the elements of the GEOGCS whose name text starts inside, to the GEOGCS's "]":
// onOpen(keyword, keywordStart, open) before each element is entered, onClose(position,
// keyword, open) after each is left, open holding the keywords of the elements around,
// the GEOGCS first. Brackets inside quoted names open and close nothing. Either call stops
// the walk by returning false. Returns whether the GEOGCS closed.
template <class OnOpen, class OnClose>
bool walkGeographicElements(std::string_view text, OnOpen&& onOpen, OnClose&& onClose) {
  const char* c = text.data();
  const int length = static_cast<int>(text.size());
  std::vector<std::string_view> open{"GEOGCS"};
  bool quoted = true;
  int keywordStart = 0;
  for (int i = 0; i < length; ++i) {
    if (c[i] == '"') {
      quoted = !quoted;
    } else if (quoted) {
      continue;
    } else if (c[i] == ',') {
      keywordStart = i + 1;
    } else if (c[i] == '[') {
      int begin = keywordStart;
      while (begin < i && c[begin] == ' ') ++begin;
      const std::string_view keyword =
          text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(i - begin));
      if (!onOpen(keyword, begin, open)) return false;
      open.push_back(keyword);
      keywordStart = i + 1;
    } else if (c[i] == ']') {
      const std::string_view keyword = open.back();
      open.pop_back();
      keywordStart = i + 1;
      if (!onClose(i, keyword, open)) return false;
      if (open.empty()) return true;
    }
  }
  return false;
}

// The two pairs of closing brackets that passing over a GEOGCS by finding "]]" relies on, in
// the GEOGCS whose name text starts inside: that of the DATUM's last child and the DATUM's
// (the first DATUM closing right after a deeper element), and that of the GEOGCS's last
// child and its own (when the bracket before its own closes a child). Each is empty when the
// text has no such pair, both when the GEOGCS never closes.
struct PassPairs {
  std::optional<ClosingPair> datum;
  std::optional<ClosingPair> last;
};
PassPairs passPairs(std::string_view text) {
  PassPairs pairs;
  std::optional<Closing> previous;
  const auto onOpen = [](std::string_view, int, const std::vector<std::string_view>&) {
    return true;
  };
  const auto onClose = [&](int at, std::string_view keyword,
                           const std::vector<std::string_view>& open) {
    const Closing closing{at, keyword, static_cast<int>(open.size())};
    if (!pairs.datum && previous && closing.depth == 1 && previous->depth == 2 &&
        prjcommon::asciiEqualIgnoringCase(closing.keyword, "datum"))
      pairs.datum = ClosingPair{*previous, closing};
    if (open.empty() && previous && previous->depth == 1)
      pairs.last = ClosingPair{*previous, closing};
    previous = closing;
    return true;
  };
  if (!walkGeographicElements(text, onOpen, onClose)) return {};
  return pairs;
}

bool onlySpacesBetween(std::string_view text, int begin, int end) {
  for (int i = begin; i < end; ++i)
    if (text[static_cast<std::size_t>(i)] != ' ') return false;
  return begin < end;
}

// A keyword as a reason names it: as written when it is a plain word, else quoted.
std::string keywordForReason(std::string_view keyword) {
  const bool plain = keyword.size() <= 20 && isWord(keyword);
  return plain ? std::string(keyword) : quotedForReason(keyword);
}

// An element inside a child of the GEOGCS that ESRI's form does not write there (any but the
// DATUM's SPHEROID): its keyword, the elements it stands in below the GEOGCS, outermost
// first, and where its keyword starts.
struct NestedElement {
  std::string_view keyword;
  std::vector<std::string_view> place;
  int keywordStart;
};

// A reason lists this many nested elements at most, and each one's place this many
// elements deep: a hostile text of thousands costs no more than a real one.
constexpr std::size_t kNestedListed = 12;
constexpr std::size_t kPlaceDepth = 3;

// The first elements nested deeper than ESRI's form nests them in the GEOGCS whose name text
// starts inside, in the order of the text, up to the GEOGCS's "]".
std::vector<NestedElement> elementsBeyondEsriForm(std::string_view text) {
  std::vector<NestedElement> nested;
  const auto onOpen = [&nested](std::string_view keyword, int keywordStart,
                                const std::vector<std::string_view>& open) {
    const bool datumSpheroid = open.size() == 2 &&
                               prjcommon::asciiEqualIgnoringCase(open[1], "DATUM") &&
                               prjcommon::asciiEqualIgnoringCase(keyword, "SPHEROID");
    if (open.size() >= 2 && !datumSpheroid) {
      const auto depth = static_cast<std::ptrdiff_t>(std::min(open.size() - 1, kPlaceDepth));
      nested.push_back({keyword, {open.begin() + 1, open.begin() + 1 + depth}, keywordStart});
      if (nested.size() == kNestedListed) return false;
    }
    return true;
  };
  const auto onClose = [](int, std::string_view, const std::vector<std::string_view>&) {
    return true;
  };
  walkGeographicElements(text, onOpen, onClose);
  return nested;
}

// A place below the GEOGCS as a reason names it: "its DATUM's SPHEROID".
std::string placeForReason(const std::vector<std::string_view>& place) {
  std::string out = "its ";
  for (std::size_t i = 0; i < place.size(); ++i)
    out += (i == 0 ? "" : "'s ") + keywordForReason(place[i]);
  return out;
}

// Items joined as a reason lists them: "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i)
    out += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
  return out;
}

// The nested elements as a reason lists them, each keyword once with its places:
// "AUTHORITY inside its DATUM's SPHEROID and its PRIMEM; TOWGS84 inside its DATUM".
std::string nestedForReason(const std::vector<NestedElement>& nested) {
  std::vector<std::string_view> keywords;
  for (const NestedElement& element : nested) {
    bool seen = false;
    for (const std::string_view keyword : keywords)
      seen = seen || prjcommon::asciiEqualIgnoringCase(keyword, element.keyword);
    if (!seen) keywords.push_back(element.keyword);
  }
  std::vector<std::string> groups;
  for (const std::string_view keyword : keywords) {
    std::vector<std::string> places;
    for (const NestedElement& element : nested) {
      if (!prjcommon::asciiEqualIgnoringCase(keyword, element.keyword)) continue;
      std::string place = placeForReason(element.place);
      bool seen = false;
      for (const std::string& other : places) seen = seen || other == place;
      if (!seen) places.push_back(std::move(place));
    }
    groups.push_back(keywordForReason(keyword) + " inside " + listed(places));
  }
  std::string out;
  for (const std::string& group : groups) out += (out.empty() ? "" : "; ") + group;
  return out;
}

// Where two closing brackets of the GEOGCS stand, as a reason names them: "its SPHEROID's
// closing bracket and its DATUM's", "its UNIT's closing bracket and its own".
std::string closingsForReason(const ClosingPair& pair) {
  return "its " + keywordForReason(pair.first.keyword) + "'s closing bracket and " +
         (pair.second.depth == 0 ? std::string("its own")
                                 : "its " + keywordForReason(pair.second.keyword) + "'s");
}

// Whether the GEOGCS has a DATUM child, and whether any DATUM child holds an element.
struct DatumShape {
  bool datum = false;
  bool holdsElement = false;
};
DatumShape datumShape(std::string_view text) {
  DatumShape shape;
  bool quoted = true;
  bool inDatum = false;  // standing in a DATUM child of the GEOGCS
  int depth = 0;
  int keywordStart = 0;
  const int length = static_cast<int>(text.size());
  for (int i = 0; i < length; ++i) {
    const char c = text[static_cast<std::size_t>(i)];
    if (c == '"') {
      quoted = !quoted;
    } else if (quoted) {
      continue;
    } else if (c == ',') {
      keywordStart = i + 1;
    } else if (c == '[') {
      int begin = keywordStart;
      while (begin < i && text[static_cast<std::size_t>(begin)] == ' ') ++begin;
      const std::string_view keyword =
          text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(i - begin));
      if (depth == 0) inDatum = prjcommon::asciiEqualIgnoringCase(keyword, "DATUM");
      shape.datum = shape.datum || inDatum;
      if (depth == 1 && inDatum) shape.holdsElement = true;
      ++depth;
      keywordStart = i + 1;
    } else if (c == ']') {
      if (depth-- == 0) break;
      keywordStart = i + 1;
    }
  }
  return shape;
}

// The report of one GEOGCS taken whole, held by the log until the outcome is known.
class WholeSystemPass : public FailureLog::Pending {
 public:
  WholeSystemPass(FailureLog& log, int lengthBefore, int lengthAfter)
      : log_(log), lengthBefore_(lengthBefore), lengthAfter_(lengthAfter) {}

  void beforeFailure() override {
    const std::string_view text = textBefore();
    explainWholeSystemPass(text, lengthAfter_, nameIn(text));
  }
  void whenConverted() override {
    log_.recordWholeSystemValues(writtenGeographicNumbers(textBefore()));
  }

 private:
  // The cursor's text before the pass: where it lies in the joined text, which the log keeps.
  std::string_view textBefore() const {
    const std::string_view joined = log_.joinedText();
    return joined.substr(joined.size() - static_cast<std::size_t>(lengthBefore_));
  }
  // The GEOGCS's name as readQuotedName gave it, read again where it lies in the text
  // before the pass, which starts inside it: only a failure quotes it, so no copy is kept.
  static std::string_view nameIn(std::string_view textBefore) {
    const std::size_t quote = textBefore.find('"');
    return textBefore.substr(0, quote == std::string_view::npos ? 0 : quote);
  }

  FailureLog& log_;
  int lengthBefore_;
  int lengthAfter_;
};

}  // namespace

PrjWrittenGeographic writtenGeographicNumbers(std::string_view textBefore) {
  PrjWrittenGeographic written;
  GeographicView text(textBefore);
  for (;;) {
    const int lengthBeforeStep = text.length();
    // The first step passes the GEOGCS's name, as the geographic reader's does.
    text.skipThrough(',');
    text.trimSpaces();
    const Child child = childOf(text.keyword());
    text.passName();
    if (child == Child::Datum) {
      readDatumNumbers(text, written);
    } else if (child == Child::PrimeMeridian) {
      text.nextValue(written.primeMeridian);
    } else if (child == Child::Unit) {
      text.nextValue(written.unitAngle);
    } else {
      return written;
    }
    text.skipNestedElements();
    text.skipThrough(']');
    text.trimSpaces();
    if (text.first() == ']' || text.length() == lengthBeforeStep) return written;
  }
}

void awaitWholeSystemReport(FailureLog& log, int lengthBefore, int lengthAfter) {
  log.await<WholeSystemPass>(log, lengthBefore, lengthAfter);
}

void explainWholeSystemPass(std::string_view text, int lengthAfter, std::string_view name) {
  if (!reporting()) return;
  // Most passes stop at the GEOGCS's own "]": only a pass that did not needs the closings.
  const int own = ownClosingBracket(text);
  if (own < 0) return;
  const int length = static_cast<int>(text.size());
  const int ownLength = length - own;  // the GEOGCS's "]" in front
  if (lengthAfter == ownLength) return;
  const std::string geogcs = "the GEOGCS " + quotedForReason(name);
  const std::string byName =
      "the host finds this GEOGCS in its catalogue by name and reads it only in ESRI's form";
  if (lengthAfter > ownLength) {
    // The GEOGCS ended early, at the "]" of an element nested in one of its children.
    const std::vector<NestedElement> nested = elementsBeyondEsriForm(text);
    if (nested.empty()) {
      failAt(lengthAfter, PrjReadFailure::Kind::Text,
             geogcs + " has a closing bracket where ESRI's form has none; " + byName);
      return;
    }
    failAt(length - nested.front().keywordStart, PrjReadFailure::Kind::Text,
           geogcs + " carries elements that ESRI's form does not have (" + nestedForReason(nested) +
               "); " + byName + ", without such elements");
    return;
  }
  // The GEOGCS did not end at its "]": one of the two pairs of brackets ESRI's form has
  // stands apart, or is missing. These are the brackets of the DATUM's last child and the
  // DATUM's, and those of the GEOGCS's last child and its own.
  const PassPairs pairs = passPairs(text);
  for (const std::optional<ClosingPair>& pair : {pairs.datum, pairs.last}) {
    if (!pair) continue;
    if (onlySpacesBetween(text, pair->first.index + 1, pair->second.index)) {
      std::string reason = geogcs;
      reason += " has white space between ";
      reason += closingsForReason(*pair);
      reason += "; " + byName + ", where they stand together";
      failAt(length - pair->first.index, PrjReadFailure::Kind::Text, reason);
      return;
    }
  }
  std::string shape;
  if (!pairs.datum) {
    const DatumShape datum = datumShape(text);
    shape = !datum.datum          ? "has no DATUM"
            : !datum.holdsElement ? "has a DATUM without its SPHEROID"
                                  : "has a DATUM that does not end with its SPHEROID";
  } else {
    shape = "does not end with the closing bracket of its last child";
  }
  failAt(ownLength, PrjReadFailure::Kind::Text,
         geogcs + " " + shape + "; " + byName +
             ", a DATUM holding its SPHEROID and the GEOGCS ending with its last child");
}

}  // namespace prjcursor
