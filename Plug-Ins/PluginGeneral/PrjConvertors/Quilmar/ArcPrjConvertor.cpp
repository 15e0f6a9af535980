#include "ArcPrjConvertor.h"

#include "TextCursor.h"
#include "host/PrjBaseAPI.h"

using namespace prjcursor;

ArcPrjConvertor::ArcPrjConvertor() = default;

bool ArcPrjConvertor::ConvertToTAVRIX() { return true; }

bool ArcPrjConvertor::ConvertFromTAVRIX() { return false; }

bool ArcPrjConvertor::LoadArcPrj(GeoCoorSys& geoCoorSys, PrjCoorSys& prjCoorSys,
                                 CStdioFile& fileText) {
  try {
    geoCoorSys.InitUndefined();
    prjCoorSys.InitUndefined();

    CString line;
    if (!fileText.ReadString(line)) return false;
    // The lines are joined with nothing between them: a name or number broken across two
    // lines is whole again.
    CString string = std::move(line);  // the empty text with the first line appended
    while (fileText.ReadString(line)) string += line;

    trimSpaces(string);
    const CString root = readKeyword(string);

    if (root.CompareNoCase("PROJCS") == 0) {
      prjCoorSys.putProjectionName(readQuotedName(string));
      if (!loadArcProjection(string, geoCoorSys, prjCoorSys)) {
        prjCoorSys.InitUndefined();
        return false;
      }
      prjCoorSys.putTavrixCode(
          PrjBaseAPI::FindProjectionSystemByParameters(prjCoorSys, geoCoorSys));
      return true;
    }
    if (root.CompareNoCase("GEOGCS") == 0) {
      geoCoorSys.putGeoCoorSysName(readQuotedName(string));
      if (!loadArcCoorSys(string, geoCoorSys)) {
        geoCoorSys.InitUndefined();
        return false;
      }
      prjCoorSys.putTavrixCode(PrjBaseAPI::FindCoorSystemByParameters(geoCoorSys));
      return true;
    }
    return false;
  } catch (...) {
    prjCoorSys.InitUndefined();
    geoCoorSys.InitUndefined();
    throw;
  }
}
