// Reading a GEOGCS body: first the whole system from the catalogue by name, else element
// by element, preferring catalogue datums and spheroids to the numbers in the file.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "CatalogueNameRules.h"
#include "ElementReaders.h"
#include "ElementReasons.h"
#include "ElementValues.h"
#include "FailureLog.h"
#include "FirstRecordIndex.h"
#include "NestedElements.h"
#include "ReaderCall.h"
#include "TextCursor.h"
#include "WholeSystemReport.h"
#include "host/PrjBase.h"
#include "host/PrjBaseAPI.h"
#include "host/QZMath.h"
#include "host/ReservedCodes.h"
#include "prjcommon/AsciiCase.h"
#include "prjcommon/NumberText.h"

namespace prjcursor {
namespace {

// The name of the element whose "[" stands at open in text, as readQuotedName reads it;
// open -1 stands for the GEOGCS, whose name text starts inside.
std::string_view nameAfter(std::string_view text, int open) {
  std::size_t start = 0;
  if (open >= 0) {
    start = text.find('"', static_cast<std::size_t>(open));
    start = start == std::string_view::npos ? text.size() : start + 1;
  }
  const std::size_t quote = text.find('"', start);
  return quote == std::string_view::npos ? std::string_view() : text.substr(start, quote - start);
}

// Fails when the GEOGCS the cursor stands in (inside its name), found whole in the
// catalogue, holds an element that the catalogue's system cannot stand for (an AXIS, a UNIT
// of a PRIMEM's value): passing over it would lose it. The GEOGCS's text is read once, up
// to its own "]".
bool checkNothingLostInWholeSystem(const CString& string) {
  const std::string_view text = string.View();
  const GeographicNested nested = firstMeaningfulNested(text);
  if (nested.kind == NestedKind::Harmless) return true;
  if (!reporting()) return false;
  const auto keyword = static_cast<std::size_t>(nested.keyword);
  const std::size_t open = text.find('[', keyword);
  std::string_view holder = "GEOGCS";
  if (nested.holderOpen >= 0) {
    const auto start = static_cast<std::size_t>(keywordStartBefore(text.data(), nested.holderOpen));
    holder = text.substr(start, static_cast<std::size_t>(nested.holderOpen) - start);
  }
  return failAt(string.GetLength() - nested.keyword, PrjReadFailure::Kind::Value,
                nestedElementReason(nested.kind, text.substr(keyword, open - keyword), holder,
                                    nameAfter(text, nested.holderOpen)));
}

// Loads the first catalogue system whose name, first word dropped, equals the file's name
// with "_" read as " " and its first word dropped. Then passes the rest of the GEOGCS so
// that its own "]" is in front. Empty when no record has the name; false when the GEOGCS
// holds what the catalogue's system cannot stand for.
std::optional<bool> loadWholeSystem(CString& string, GeoCoorSys& geoCoorSys) {
  // The name with "_" read as " " and its first word dropped, read where it lies: a long
  // name is not copied to be compared.
  const std::string_view name = geoCoorSys.getGeoCoorSysName().View();
  const std::size_t space = name.find_first_of(kGeographicNames.firstWordEnds);
  const std::string_view wanted = space == std::string_view::npos ? name : name.substr(space + 1);
  using Index = FirstRecordIndex<tagGeoCoorSysTable>;
  thread_local Index byName(kGeographicNames.record);
  if (const tagGeoCoorSysTable* record =
          byName.find(PrjBase::getInstance().GetGeoCoorSysTable(), wanted,
                      kGeographicNames.underscoresAsSpaces ? Index::WantedForm::UnderscoresAsSpaces
                                                           : Index::WantedForm::AsItStands)) {
    // A reporting call tells what the file writes and the catalogue replaces, of a system
    // that converts, and why the pass below did not end at the GEOGCS's own "]", of one
    // that fails; each waits for the outcome, and the plain call spends nothing on either.
    // The text is read where the log keeps it whole, once earlier work is settled.
    FailureLog* log = FailureLog::current();
    if (log != nullptr) log->settle();
    if (!checkNothingLostInWholeSystem(string)) return false;
    const int lengthBefore = string.GetLength();
    PrjBaseAPI::LoadGeoCoorSys(geoCoorSys, static_cast<uint16_t>(record->code));
    // Passes the SPHEROID's and the DATUM's brackets. Without a "]]" this removes one
    // character, not none; the steps that follow start from there.
    skipThroughBracketPair(string);
    trimSpaces(string);
    if (firstCharacter(string) != ']') skipIntoBracketPair(string);
    if (log != nullptr) awaitWholeSystemReport(*log, lengthBefore, string.GetLength());
    return true;
  }
  return std::nullopt;
}

// The spheroid's axis and inverse flattening, as the file writes them. The axis must be a
// length above 0; an inverse flattening of 0 is a sphere's.
bool readSpheroidNumbers(GeographicCall& call) {
  if (!readValue(call, "the spheroid's semi-major axis")) return false;
  if (!(call.number > 0.0))
    return fail(call.string, PrjReadFailure::Kind::Value,
                "the spheroid's semi-major axis is " + prjcommon::numberText(call.number) +
                    ", not a length above 0");
  call.geoCoorSys.putEquatorialRadius(call.number);
  if (!readValue(call, "the spheroid's inverse flattening")) return false;
  call.geoCoorSys.putReverseFlattening(call.number);
  return true;
}

// Reads the quoted name as readQuotedName does, as the catalogue writes spheroid names: "S "
// in front, without its underscores (kSpheroidNames). The name is copied straight from the
// cursor without them, so that a long one is never held whole once more.
CString readSpheroidName(CString& string) {
  skipThrough(string, '"');
  const int end = string.Find('"');
  const std::string_view name =
      string.View().substr(0, end < 0 ? 0 : static_cast<std::size_t>(end));
  const auto isDropped = [](char c) {
    return kSpheroidNames.dropped.find(c) != std::string_view::npos;
  };
  const std::string_view prefix = kSpheroidNames.prefix;
  const auto dropped = static_cast<std::size_t>(std::count_if(name.begin(), name.end(), isDropped));
  std::string stored(prefix.size() + name.size() - dropped, ' ');
  const auto rest = std::copy(prefix.begin(), prefix.end(), stored.begin());
  std::remove_copy_if(name.begin(), name.end(), rest, isDropped);
  return CString(stored.data(), static_cast<int>(stored.size()));
}

// Reads SPHEROID, the DATUM's first child: from the catalogue by its "S " name, else its
// axis and inverse flattening from the file. Passes the SPHEROID's "]".
bool readSpheroid(GeographicCall& call) {
  GeoCoorSys& geoCoorSys = call.geoCoorSys;
  skipThrough(call.string, ',');
  trimSpaces(call.string);
  const std::string_view keyword = readKeyword(call.string);
  if (!prjcommon::asciiEqualIgnoringCase(keyword, "SPHEROID")) {
    const std::string fault = keywordFormFault(CString(keyword));
    return fail(call.string, !fault.empty() ? fault
                             : keyword.empty()
                                 ? "SPHEROID expected as the first child of DATUM, found none"
                                 : "SPHEROID expected as the first child of DATUM, found " +
                                       quotedForReason(keyword));
  }
  geoCoorSys.putSpheroidName(readSpheroidName(call.string));

  thread_local FirstRecordIndex<tagSpheroidTable> byName(kSpheroidNames.record);
  if (const tagSpheroidTable* record =
          byName.find(PrjBase::getInstance().GetSpheroidTable(), geoCoorSys.getSpheroidName()))
    geoCoorSys.putSpheroidType(record->code);
  const bool fromCatalogue = geoCoorSys.getSpheroidType() != TavrixCode::Undefined;
  if (!fromCatalogue) {
    geoCoorSys.putSpheroidType(TavrixCode::Custom);
    if (!readSpheroidNumbers(call)) return false;
  }
  // A spheroid from the catalogue leaves the cursor inside its name.
  if (!passNestedIn(call, "SPHEROID", {}, fromCatalogue)) return false;
  skipThrough(call.string, ']');
  return true;
}

// Reads DATUM: the first catalogue datum whose name, " " read as "_", equals the file's,
// else the file's name with its SPHEROID.
bool readDatum(GeographicCall& call) {
  CString datumName(readQuotedName(call.string));
  thread_local FirstRecordIndex<tagDatumTable> byName(kDatumNames.record);
  if (const tagDatumTable* record =
          byName.find(PrjBase::getInstance().GetDatumTable(), datumName)) {
    PrjBaseAPI::LoadDatum(call.geoCoorSys, static_cast<uint16_t>(record->code));
    // Everything the DATUM holds (its SPHEROID with whatever that holds, a TOWGS84, an
    // AUTHORITY) is passed by matching brackets, so that the DATUM's own "]" is the next
    // one, whatever stands between it and the SPHEROID's.
    if (!passNestedIn(call, "DATUM", datumName.View(), /*cursorInsideName=*/true)) return false;
    trimSpaces(call.string);
  }
  if (call.geoCoorSys.getSpheroidType() != TavrixCode::Undefined) return true;
  call.geoCoorSys.putDatumName(std::move(datumName));
  if (!readSpheroid(call)) return false;
  // What the DATUM holds after its SPHEROID (a TOWGS84, an AUTHORITY) is passed, so that
  // the GEOGCS's later children are still read.
  return passNestedIn(call, "DATUM", call.geoCoorSys.getDatumName().View());
}

// Reads PRIMEM: the prime meridian's name and longitude.
bool readPrimeMeridian(GeographicCall& call) {
  CString name;
  if (!readNamedValue(call, name, "the prime meridian's longitude")) return false;
  if (!passNestedIn(call, "PRIMEM", name.View())) return false;
  call.geoCoorSys.putPrimeMeridianName(std::move(name));
  call.geoCoorSys.putPrimeMeridian(call.number);
  return true;
}

// Reads UNIT: the angular unit's name and its size in radians.
bool readAngularUnit(GeographicCall& call) {
  CString name;
  if (!readNamedValue(call, name, "the angular unit")) return false;
  call.unitCursorLength = call.string.GetLength();
  if (!passNestedIn(call, "UNIT", name.View())) return false;
  call.geoCoorSys.putUnitAngleName(std::move(name));
  call.geoCoorSys.putUnitAngle(call.number);
  return true;
}

// The children a GEOGCS may have; any other keyword fails the reader.
const ElementHandler<GeographicCall> kGeographicElements[] = {
    {"DATUM", readDatum},
    {"PRIMEM", readPrimeMeridian},
    {"UNIT", readAngularUnit},
};

// Checks what a GEOGCS read element by element must have: a usable angular unit and a
// spheroid.
bool checkGeographicSystem(const GeographicCall& call) {
  const CString& string = call.string;
  const GeoCoorSys& geoCoorSys = call.geoCoorSys;
  const double unit = geoCoorSys.getUnitAngle();
  if (!(unit >= QZMath::Precision)) {
    if (call.unitCursorLength < 0)
      return fail(string, PrjReadFailure::Kind::Missing, "the GEOGCS has no UNIT element");
    return failAt(call.unitCursorLength, PrjReadFailure::Kind::Value,
                  "angular unit " + prjcommon::numberText(unit) +
                      " is below the smallest usable unit (" +
                      prjcommon::numberText(QZMath::Precision) + ")");
  }
  if (geoCoorSys.getSpheroidType() == TavrixCode::Undefined)
    return fail(string, PrjReadFailure::Kind::Missing, "the GEOGCS has no DATUM element");
  return true;
}

}  // namespace

bool loadArcCoorSys(CString& string, GeoCoorSys& geoCoorSys) {
  if (const std::optional<bool> whole = loadWholeSystem(string, geoCoorSys)) return *whole;

  GeographicCall call{{string}, geoCoorSys};
  // Every element step marks the system as built from the file, even after a catalogue
  // datum.
  const bool listRead = readElementList(
      string, [&] { geoCoorSys.putCoorSysType(TavrixCode::Custom); },
      [&](std::string_view keyword) {
        return readElement(kGeographicElements, keyword, call, "GEOGCS");
      });
  return listRead && checkGeographicSystem(call);
}

}  // namespace prjcursor
