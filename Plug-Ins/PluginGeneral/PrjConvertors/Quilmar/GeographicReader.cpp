// Reading a GEOGCS body: first the whole system from the catalogue by name, else element
// by element, preferring catalogue datums and spheroids to the numbers in the file.
#include <cstdint>

#include "ArcPrjConvertor.h"
#include "ElementValues.h"
#include "TextCursor.h"
#include "host/PrjBase.h"
#include "host/PrjBaseAPI.h"
#include "host/QZMath.h"

using namespace prjcursor;

namespace {

constexpr int32_t kUndefined = -1;
constexpr int32_t kCustom = 999;  // marks a system or spheroid built from the file

// Drops the first word of a name, through its first space; a name without one stays whole.
void dropFirstWord(CString& name) { skipThrough(name, ' '); }

// Loads the catalogue system whose name, first word dropped, equals the file's name with
// "_" read as " " and its first word dropped. Then passes the rest of the GEOGCS so that
// its own "]" is in front.
bool loadWholeSystem(CString& string, GeoCoorSys& geoCoorSys) {
  CString wanted = geoCoorSys.getGeoCoorSysName();
  wanted.Replace('_', ' ');
  dropFirstWord(wanted);
  for (const tagGeoCoorSysTable& record : PrjBase::getInstance().GetGeoCoorSysTable()) {
    CString candidate = record.name;
    dropFirstWord(candidate);
    if (candidate.CompareNoCase(wanted) != 0) continue;
    PrjBaseAPI::LoadGeoCoorSys(geoCoorSys, static_cast<uint16_t>(record.code));
    skipThroughBracketPair(string);
    trimSpaces(string);
    if (firstCharacter(string) != ']') skipIntoBracketPair(string);
    return true;
  }
  return false;
}

// Reads SPHEROID, the DATUM's first child: from the catalogue by its "S " name, else its
// axis and inverse flattening from the file. Passes the SPHEROID's "]".
bool readSpheroid(CString& string, GeoCoorSys& geoCoorSys, double& number) {
  skipThrough(string, ',');
  trimSpaces(string);
  if (readKeyword(string).CompareNoCase("SPHEROID") != 0) return false;
  CString name = readQuotedName(string);
  name.Remove('_');
  geoCoorSys.putSpheroidName("S " + name);

  const CString spheroidName = geoCoorSys.getSpheroidName();
  for (const tagSpheroidTable& record : PrjBase::getInstance().GetSpheroidTable()) {
    if (record.name.CompareNoCase(spheroidName) == 0) {
      geoCoorSys.putSpheroidType(record.code);
      break;
    }
  }
  if (geoCoorSys.getSpheroidType() == kUndefined) {
    geoCoorSys.putSpheroidType(kCustom);
    if (!readNextNumber(string, number)) return false;
    geoCoorSys.putEquatorialRadius(number);
    if (!readNextNumber(string, number)) return false;
    geoCoorSys.putReverseFlattening(number);
  }
  skipThrough(string, ']');
  return true;
}

// Reads DATUM: the catalogue datum whose name, " " read as "_", equals the file's, else
// the file's name with its SPHEROID.
bool readDatum(CString& string, GeoCoorSys& geoCoorSys, double& number) {
  const CString datumName = readQuotedName(string);
  for (const tagDatumTable& record : PrjBase::getInstance().GetDatumTable()) {
    CString candidate = record.name;
    candidate.Replace(' ', '_');
    if (candidate.CompareNoCase(datumName) == 0) {
      PrjBaseAPI::LoadDatum(geoCoorSys, static_cast<uint16_t>(record.code));
      skipIntoBracketPair(string);
      trimSpaces(string);
      break;
    }
  }
  if (geoCoorSys.getSpheroidType() != kUndefined) return true;
  geoCoorSys.putDatumName(datumName);
  return readSpheroid(string, geoCoorSys, number);
}

}  // namespace

bool ArcPrjConvertor::loadArcCoorSys(CString& string, GeoCoorSys& geoCoorSys) {
  try {
    if (loadWholeSystem(string, geoCoorSys)) return true;

    double number = 0.0;
    const bool listRead = readElementList(
        string, [&] { geoCoorSys.putCoorSysType(kCustom); },
        [&](const CString& keyword) {
          if (keyword.CompareNoCase("DATUM") == 0) return readDatum(string, geoCoorSys, number);
          CString name;
          if (keyword.CompareNoCase("PRIMEM") == 0) {
            if (!readNamedValue(string, name, number)) return false;
            geoCoorSys.putPrimeMeridianName(name);
            geoCoorSys.putPrimeMeridian(number);
            return true;
          }
          if (keyword.CompareNoCase("UNIT") == 0) {
            if (!readNamedValue(string, name, number)) return false;
            geoCoorSys.putUnitAngleName(name);
            geoCoorSys.putUnitAngle(number);
            return true;
          }
          return false;
        });
    if (!listRead) return false;

    return geoCoorSys.getUnitAngle() >= QZMath::Precision &&
           geoCoorSys.getSpheroidType() != kUndefined;
  } catch (...) {
    geoCoorSys.InitUndefined();
    throw;
  }
}
