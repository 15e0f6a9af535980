#include "WholeSystemReport.h"

#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ElementReasons.h"
#include "FailureLog.h"
#include "TextCursor.h"
#include "prjcommon/AsciiCase.h"

namespace prjcursor {
namespace {

// Moves to the next child of the element the cursor stands in, through its ","; false,
// consuming nothing, when the element's "]" comes first.
bool nextChild(CString& text) {
  const int comma = text.Find(',');
  if (comma < 0 ||
      text.View().substr(0, static_cast<std::size_t>(comma)).find(']') != std::string_view::npos)
    return false;
  text.Delete(0, comma + 1);  // as skipThrough(text, ',') does, with the comma found
  trimSpaces(text);
  return true;
}

// Scans the next child of the element as a number into value, which stays as it was when
// the child is no finite number. False when the element has no further child.
bool nextValue(CString& text, std::optional<double>& value) {
  if (!nextChild(text)) return false;
  double number = 0.0;
  if (scanNumber(text, number) == 1 && std::isfinite(number)) value = number;
  return true;
}

// The GEOGCS's children whose numbers are read, by keyword (ignoring case), and any other.
enum class Child { Datum, PrimeMeridian, Unit, Other };
Child childOf(std::string_view keyword) {
  if (prjcommon::asciiEqualIgnoringCase(keyword, "DATUM")) return Child::Datum;
  if (prjcommon::asciiEqualIgnoringCase(keyword, "PRIMEM")) return Child::PrimeMeridian;
  if (prjcommon::asciiEqualIgnoringCase(keyword, "UNIT")) return Child::Unit;
  return Child::Other;
}

// Passes the name of the element whose keyword was just read, with its closing quote.
void passName(CString& text) {
  readQuotedName(text);
  skipThrough(text, '"');
}

// The SPHEROID's two numbers, when it stands as the DATUM's first child; leaves the cursor
// before the DATUM's "]".
void readDatumNumbers(CString& text, PrjWrittenGeographic& written) {
  if (nextChild(text) && prjcommon::asciiEqualIgnoringCase(readKeyword(text), "SPHEROID")) {
    passName(text);
    if (nextValue(text, written.semiMajorAxis)) nextValue(text, written.inverseFlattening);
    skipNestedElements(text);
    skipThrough(text, ']');
  }
  skipNestedElements(text);
}

// One "]" of a GEOGCS's text: where it stands, the keyword of the element it closes and how
// deep that element lies (0 for the GEOGCS, 1 for its children).
struct Closing {
  int index;
  std::string keyword;
  int depth;
};

// Index of the GEOGCS's own "]" in text, which starts inside its name; brackets inside
// quoted names open and close nothing. -1 when the GEOGCS never closes.
int ownClosingBracket(std::string_view text) {
  bool quoted = true;
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') {
      quoted = !quoted;
    } else if (quoted) {
      continue;
    } else if (text[i] == '[') {
      ++depth;
    } else if (text[i] == ']' && depth-- == 0) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// The closing brackets of the GEOGCS whose name text starts inside, in order, up to and
// including the GEOGCS's own; brackets inside quoted names open and close nothing. Empty
// when the GEOGCS never closes.
std::vector<Closing> closingBrackets(std::string_view text) {
  const char* c = text.data();
  const int length = static_cast<int>(text.size());
  std::vector<std::string> open{"GEOGCS"};
  std::vector<Closing> closings;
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
      open.emplace_back(c + begin, c + i);
      keywordStart = i + 1;
    } else if (c[i] == ']') {
      closings.push_back({i, open.back(), static_cast<int>(open.size()) - 1});
      open.pop_back();
      keywordStart = i + 1;
      if (open.empty()) return closings;
    }
  }
  return {};
}

bool onlySpacesBetween(std::string_view text, int begin, int end) {
  for (int i = begin; i < end; ++i)
    if (text[static_cast<std::size_t>(i)] != ' ') return false;
  return begin < end;
}

// A keyword as a reason names it: as written when it is a plain word, else quoted.
std::string keywordForReason(const std::string& keyword) {
  const bool plain = keyword.size() <= 20 && isWord(keyword);
  return plain ? keyword : quotedForReason(keyword.data(), static_cast<int>(keyword.size()));
}

// The report of one GEOGCS taken whole, held by the log until the outcome is known.
class WholeSystemPass : public FailureLog::Pending {
 public:
  WholeSystemPass(FailureLog& log, CString textBefore, int lengthAfter, CString name)
      : log_(log),
        textBefore_(std::move(textBefore)),
        lengthAfter_(lengthAfter),
        name_(std::move(name)) {}

  void beforeFailure() override { explainWholeSystemPass(textBefore_.View(), lengthAfter_, name_); }
  // Last of the two, so the copy of the text may be read away.
  void whenConverted() override {
    log_.recordWholeSystemValues(writtenGeographicNumbers(std::move(textBefore_)));
  }

 private:
  FailureLog& log_;
  CString textBefore_;
  int lengthAfter_;
  CString name_;
};

}  // namespace

PrjWrittenGeographic writtenGeographicNumbers(CString text) {
  PrjWrittenGeographic written;
  for (;;) {
    const int lengthBeforeStep = text.GetLength();
    // The first step passes the GEOGCS's name, as the geographic reader's does.
    skipThrough(text, ',');
    trimSpaces(text);
    const Child child = childOf(readKeyword(text));
    passName(text);
    if (child == Child::Datum) {
      readDatumNumbers(text, written);
    } else if (child == Child::PrimeMeridian) {
      nextValue(text, written.primeMeridian);
    } else if (child == Child::Unit) {
      nextValue(text, written.unitAngle);
    } else {
      return written;
    }
    skipNestedElements(text);
    skipThrough(text, ']');
    trimSpaces(text);
    if (firstCharacter(text) == ']' || text.GetLength() == lengthBeforeStep) return written;
  }
}

void awaitWholeSystemReport(FailureLog& log, CString textBefore, int lengthAfter, CString name) {
  log.await(
      std::make_unique<WholeSystemPass>(log, std::move(textBefore), lengthAfter, std::move(name)));
}

void explainWholeSystemPass(std::string_view text, int lengthAfter, const CString& name) {
  if (!reporting()) return;
  // Most passes stop at the GEOGCS's own "]": only a pass that did not needs the closings.
  const int own = ownClosingBracket(text);
  if (own < 0) return;
  const int length = static_cast<int>(text.size());
  const int ownLength = length - own;  // the GEOGCS's "]" in front
  if (lengthAfter == ownLength) return;
  const std::vector<Closing> closings = closingBrackets(text);
  const std::string whole = "the GEOGCS " + quotedForReason(name) +
                            " is found whole in the catalogue, and the converter passes over it "
                            "by finding \"]]\"";
  if (lengthAfter > ownLength) {
    failAt(lengthAfter, PrjReadFailure::Kind::Text,
           whole +
               ": such a GEOGCS cannot have nested elements such as AUTHORITY inside its "
               "children, and here a \"]]\" closes a nested element before the GEOGCS ends");
    return;
  }
  // The pass went beyond the GEOGCS: one of the two pairs it finds stands apart. These are
  // the brackets of the DATUM's last child and the DATUM's, and those of the GEOGCS's last
  // child and its own.
  std::vector<std::size_t> pairEnds;
  for (std::size_t k = 1; k < closings.size(); ++k)
    if (closings[k].depth == 1 && closings[k - 1].depth == 2 &&
        prjcommon::asciiLowered(closings[k].keyword) == "datum") {
      pairEnds.push_back(k);
      break;
    }
  if (closings.size() >= 2 && closings[closings.size() - 2].depth == 1)
    pairEnds.push_back(closings.size() - 1);
  for (const std::size_t k : pairEnds) {
    const Closing& first = closings[k - 1];
    const Closing& second = closings[k];
    if (onlySpacesBetween(text, first.index + 1, second.index)) {
      failAt(length - first.index, PrjReadFailure::Kind::Text,
             "the closing brackets of " + keywordForReason(first.keyword) + " and " +
                 keywordForReason(second.keyword) + " must stand together as \"]]\": " + whole);
      return;
    }
  }
  failAt(ownLength, PrjReadFailure::Kind::Text,
         whole +
             ", which here reads past its end: it needs the pair \"]]\" of a SPHEROID and "
             "its DATUM, then that of its last child and its own");
}

}  // namespace prjcursor
