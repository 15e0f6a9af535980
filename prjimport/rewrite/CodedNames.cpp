#include "rewrite/CodedNames.h"

#include <string>

#include "host/PrjBase.h"
#include "hostref/ParseInteger.h"
#include "prjcommon/AsciiCase.h"
#include "rewrite/EsriWktText.h"
#include "rewrite/NameCharacters.h"

namespace prjimport {
namespace {

using prjcommon::asciiEqualIgnoringCase;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether text ends with word, ignoring case; if so, drops it from text.
bool dropEnding(std::string_view& text, std::string_view word) {
  if (text.size() < word.size() ||
      !asciiEqualIgnoringCase(text.substr(text.size() - word.size()), word))
    return false;
  text.remove_suffix(word.size());
  return true;
}

// Whether text ends with one of the separators of a coded name's words; if so, drops it.
// Line breaks inside a quoted name are not written (the writer drops them), so they part
// nothing: "(EPSG\r\n ID 7030)" is read as "(EPSG ID 7030)" is.
void dropLineBreaks(std::string_view& text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
}

bool dropSeparator(std::string_view& text) {
  dropLineBreaks(text);
  if (text.empty() || (text.back() != ' ' && text.back() != '_')) return false;
  text.remove_suffix(1);
  dropLineBreaks(text);
  return true;
}

enum class Part { System, Datum, Spheroid, Other };

Part partOf(const WktNode& element, bool root) {
  if (asciiEqualIgnoringCase(element.text, "DATUM")) return Part::Datum;
  if (asciiEqualIgnoringCase(element.text, "SPHEROID") ||
      asciiEqualIgnoringCase(element.text, "ELLIPSOID"))
    return Part::Spheroid;
  return root ? Part::System : Part::Other;
}

// The catalogue's ESRI name of the datum or spheroid of this EPSG code; empty when the
// installed catalogue has none.
std::string catalogueNameOf(Part part, int32_t code) {
  const PrjBase& base = PrjBase::getInstance();
  if (part == Part::Datum) {
    const tagDatumTable* datum = base.getDatumByCode(code);
    return datum == nullptr ? std::string() : esriName(datum->name.View());
  }
  if (part == Part::Spheroid) {
    const tagSpheroidTable* spheroid = base.getSpheroidByCode(code);
    return spheroid == nullptr ? std::string() : esriSpheroidName(*spheroid);
  }
  return {};
}

// Whether element names its own code in an AUTHORITY, which is then the file's claim.
bool hasAuthority(const WktNode& element) {
  for (const WktNode& child : element.children)
    if (child.kind == WktNode::Kind::Element && asciiEqualIgnoringCase(child.text, "AUTHORITY"))
      return true;
  return false;
}

class Writer {
 public:
  Writer(WktReading& reading, std::optional<SystemClaim>& claim)
      : reading_(reading), claim_(claim) {}

  // NOLINTNEXTLINE(misc-no-recursion): the reader bounds the depth of the tree
  void element(const WktNode& node, bool root) {
    if (node.children.empty()) return;
    if (node.children[0].kind == WktNode::Kind::Quoted) name(node, root);
    for (const WktNode& child : node.children)
      if (child.kind == WktNode::Kind::Element) element(child, false);
  }

 private:
  void name(const WktNode& element, bool root) {
    const WktNode& quoted = element.children[0];
    // The code is looked for in the name as it will be written, so that the rewrite of a
    // rewrite finds what the rewrite found.
    const std::string form = writtenName(quoted.text);
    const std::optional<CodedName> coded = codedName(form);
    if (!coded) return;
    const Part part = partOf(element, root);
    std::string written(coded->name);
    std::string change = "name \"" + std::string(quoted.text) + "\" written \"";
    if (part == Part::System) {
      if (!claim_ && !hasAuthority(element)) {
        claim_ = SystemClaim{"EPSG", std::to_string(coded->code), quoted.place};
        change += written + "\", its code kept aside as the file's claim";
      } else {
        change += written + "\"";
      }
    } else if (std::string known = catalogueNameOf(part, coded->code); !known.empty()) {
      change += known + "\", the catalogue's name of EPSG " +
                (part == Part::Datum ? "datum " : "spheroid ") + std::to_string(coded->code);
      written = std::move(known);
    } else {
      change += written + "\", without its code";
    }
    reading_.formChanges.push_back({quoted.place, std::move(change)});
    // The node is the reading's own: its place among the nodes is its index.
    const auto index = static_cast<std::size_t>(&quoted - reading_.nodes.data());
    reading_.nodes[index].text = reading_.unquoted.emplace_back(std::move(written));
  }

  WktReading& reading_;
  std::optional<SystemClaim>& claim_;
};

// NOLINTNEXTLINE(misc-no-recursion): the reader bounds the depth of the tree
void findMissed(const WktNode& node, MissedNames& missed) {
  if (node.children.empty()) return;
  const WktNode& first = node.children[0];
  // An AUTHORITY's bare name is its authority, which the converter does not read as a name.
  if (first.kind == WktNode::Kind::Word && !missed.bare &&
      !asciiEqualIgnoringCase(node.text, "AUTHORITY") && !first.text.empty() &&
      !isDigit(first.text.front()) && first.text.front() != '-' && first.text.front() != '+' &&
      first.text.front() != '.')
    missed.bare = first.place;
  if (first.kind == WktNode::Kind::Quoted && codedName(writtenName(first.text)))
    missed.coded = true;
  for (const WktNode& child : node.children)
    if (child.kind == WktNode::Kind::Element) findMissed(child, missed);
}

// Whether text may hold a name the converter misses, by its bytes alone: a bracket not
// followed at once by a quote, a number or its own close (where a bare name may stand), or
// the letters EPSG in any case, line breaks aside (where a coded name may). Most texts that
// convert without a code hold neither, and are not read into a tree for nothing.
bool mayMissNames(std::string_view text) {
  constexpr std::string_view kEpsg = "epsg";
  std::size_t matched = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if ((c == '[' || c == '(') && i + 1 < text.size()) {
      const char next = text[i + 1];
      if (next != '"' && next != ']' && next != ')' && next != '+' && next != '-' && next != '.' &&
          !isDigit(next))
        return true;
    }
    if (c == '\r' || c == '\n') continue;
    const char lower = prjcommon::asciiLower(c);
    matched = lower == kEpsg[matched] ? matched + 1 : (lower == kEpsg[0] ? 1 : 0);
    if (matched == kEpsg.size()) return true;
  }
  return false;
}

}  // namespace

std::optional<CodedName> codedName(std::string_view name) {
  std::string_view rest = name;
  dropLineBreaks(rest);
  const bool closed = !rest.empty() && (rest.back() == ')' || rest.back() == ']');
  const char opening = closed ? (rest.back() == ')' ? '(' : '[') : '\0';
  if (closed) rest.remove_suffix(1);
  dropLineBreaks(rest);
  std::size_t digits = 0;
  while (digits < rest.size() && isDigit(rest[rest.size() - 1 - digits])) ++digits;
  if (digits == 0 || digits > 9) return std::nullopt;
  const std::optional<int32_t> code = hostref::parseInt32(rest.substr(rest.size() - digits));
  rest.remove_suffix(digits);
  if (!code || !dropSeparator(rest) || !dropEnding(rest, "ID") || !dropSeparator(rest) ||
      !dropEnding(rest, "EPSG"))
    return std::nullopt;
  if (closed) {
    dropLineBreaks(rest);
    if (rest.empty() || rest.back() != opening) return std::nullopt;
    rest.remove_suffix(1);
  }
  // What sets the code off from the name: a space before a bracket, or one separator.
  if (!dropSeparator(rest) && !closed) return std::nullopt;
  if (rest.empty()) return std::nullopt;
  return CodedName{rest, *code};
}

void writeCodedNames(WktReading& reading, std::optional<SystemClaim>& claim) {
  if (reading.roots.empty()) return;
  const WktNode& first = reading.roots.front();
  Writer writer(reading, claim);
  // A compound system's own name is no claim: its horizontal part is the system written.
  if (asciiEqualIgnoringCase(first.text, "COMPD_CS")) {
    for (const WktNode& child : first.children)
      if (child.kind == WktNode::Kind::Element)
        writer.element(child, asciiEqualIgnoringCase(child.text, "PROJCS") ||
                                  asciiEqualIgnoringCase(child.text, "GEOGCS"));
    return;
  }
  writer.element(first, true);
}

MissedNames missedNames(std::string_view text) {
  MissedNames missed;
  if (!looksLikeWkt(text) || !mayMissNames(text)) return missed;
  const WktReading reading = readWkt(text);
  if (!reading.roots.empty()) findMissed(reading.roots.front(), missed);
  return missed;
}

}  // namespace prjimport
