// libFuzzer target: any bytes through the second reading, then the whole conversion of a
// rejected file. What the second reading gives must be true of the file: each place it
// names (a change, the file's claim, why it could not write) is a place of the input, its
// changes come in the order of the input, and every number a WKT rewrite writes is one the
// input writes or one a change names (a value the rewrite converts says so). Its text is
// ESRI's form: a fixed point, which reading again changes nothing. Whether a rewrite converts
// is what converting its text says, and a rewrite that converts needs no other. A crash, a
// leak, a sanitizer report or a hang is a finding too.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "Conversion.h"
#include "host/ReservedCodes.h"
#include "rewrite/CodedNames.h"
#include "rewrite/SecondReading.h"
#include "rewrite/WktTree.h"
#include "support/Property.h"
#include "support/RewritePlaces.h"

namespace {

using fuzzsupport::require;

bool numberByte(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E';
}

// The bare values of a WKT text: the runs outside quotes between its delimiters that begin
// as a number does.
std::vector<std::string_view> numbersOf(std::string_view wkt) {
  std::vector<std::string_view> numbers;
  bool quoted = false;
  std::size_t start = std::string_view::npos;
  for (std::size_t i = 0; i <= wkt.size(); ++i) {
    const char c = i < wkt.size() ? wkt[i] : ',';
    if (quoted) {
      quoted = c != '"';
      continue;
    }
    const bool delimiter = c == ',' || c == '[' || c == ']' || c == '(' || c == ')' || c == '"' ||
                           c == ' ' || c == '\t' || c == '\n' || c == '\r';
    if (!delimiter) {
      if (start == std::string_view::npos) start = i;
      continue;
    }
    if (start != std::string_view::npos) {
      const std::string_view run = wkt.substr(start, i - start);
      if ((run[0] >= '0' && run[0] <= '9') || run[0] == '.' || run[0] == '+' || run[0] == '-')
        numbers.push_back(run);
      start = std::string_view::npos;
    }
    quoted = c == '"';
  }
  return numbers;
}

// Whether number occurs in text as a whole number: not inside a longer run of digits,
// points, signs and exponents.
bool writesNumber(std::string_view text, std::string_view number) {
  for (std::size_t at = text.find(number); at != std::string_view::npos;
       at = text.find(number, at + 1)) {
    const std::size_t end = at + number.size();
    if ((at == 0 || !numberByte(text[at - 1])) && (end == text.size() || !numberByte(text[end])))
      return true;
  }
  return false;
}

void checkPlaces(std::string_view text, const prjimport::EsriRewrite& rewrite) {
  const fuzzsupport::RewritePlaces places(text);
  for (const prjimport::RewriteChange& change : rewrite.changes)
    require(places.inside(change.place), "change-place-inside-input", change.change);
  for (std::size_t i = 1; i < rewrite.changes.size(); ++i) {
    const prjimport::TextPlace& before = rewrite.changes[i - 1].place;
    const prjimport::TextPlace& after = rewrite.changes[i].place;
    require(std::tie(before.line, before.column) <= std::tie(after.line, after.column),
            "changes-in-input-order", rewrite.changes[i].change);
  }
  if (rewrite.claim)
    require(places.inside(rewrite.claim->place), "claim-place-inside-input", rewrite.claim->code);
  if (rewrite.notWritten)
    require(places.inside(rewrite.notWrittenPlace), "not-written-place-inside-input",
            *rewrite.notWritten);
}

// Every number of a WKT rewrite is the input's, or named by the change that wrote it.
void checkValues(std::string_view text, const prjimport::EsriRewrite& rewrite) {
  for (const std::string_view number : numbersOf(rewrite.text)) {
    bool found = writesNumber(text, number);
    for (std::size_t i = 0; !found && i < rewrite.changes.size(); ++i)
      found = writesNumber(rewrite.changes[i].change, number);
    require(found, "rewrite-values-are-the-inputs", std::string(number) + " in\n" + rewrite.text);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<prjimport::EsriRewrite> rewrite = prjimport::secondReading(text);
  if (rewrite) {
    checkPlaces(text, *rewrite);
    require(rewrite->notWritten.has_value() == rewrite->text.empty(), "text-iff-written");
  }
  if (rewrite && !rewrite->notWritten) {
    // ESRI's form is a fixed point: writing the written text again changes nothing.
    const std::optional<prjimport::EsriRewrite> again = prjimport::secondReading(rewrite->text);
    require(again && !again->notWritten && again->text == rewrite->text, "rewrite-fixed-point",
            rewrite->text);
    // A WKT rewrite keeps the file's values; the keyword format's is made from the
    // catalogue's records and its own parameter lines, and is not checked so.
    if (prjimport::looksLikeWkt(text)) checkValues(text, *rewrite);
  }
  const prjimport::Conversion conversion = prjimport::convertText("fuzz input", text);
  // A second answer belongs only to a file that was read and did not convert, or that
  // converted without a code because the converter missed its names (bare or coded ones).
  const bool namesMissed = conversion.ok &&
                           conversion.projected.getTavrixCode() == TavrixCode::Undefined &&
                           prjimport::missedNames(text).any();
  require(!conversion.rewrite || (!conversion.error && (!conversion.ok || namesMissed)),
          "rewrite-only-if-rejected");
  require(!conversion.rewritten || (conversion.rewrite && !conversion.rewrite->notWritten),
          "rewritten-only-if-written");
  if (conversion.rewritten) {
    // What the tool says of the rewrite is what its text, converted anew, gives; one that
    // converts is read as written, with no second reading of its own.
    const prjimport::Conversion direct =
        prjimport::convertText("fuzz rewrite", conversion.rewrite->text);
    require(direct.ok == conversion.rewritten->ok && !direct.error, "rewrite-converts-as-told",
            conversion.rewrite->text);
    require(!direct.ok ||
                direct.projected.getTavrixCode() == conversion.rewritten->projected.getTavrixCode(),
            "rewrite-same-system", conversion.rewrite->text);
    require(!direct.rewrite, "rewrite-needs-no-rewrite", conversion.rewrite->text);
  }
  return 0;
}
