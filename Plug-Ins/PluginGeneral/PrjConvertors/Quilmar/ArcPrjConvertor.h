// The converter that imports ESRI .prj projection files into the host's coordinate-system
// objects. The host creates it, asks what it can do, and calls LoadArcPrj with an open file.
#pragma once

#include <cstdint>

#include "PrjReadReport.h"
#include "appframework/AppFramework.h"
#include "host/BasePrjConvertor.h"
#include "host/GeoCoorSys.h"
#include "host/PrjCoorSys.h"

// One row of the projection name table: an ESRI projection name and the host's type code.
struct tagNameCode {
  const char* name;  // as written in a PROJECTION element, NUL-terminated, static
  int32_t code;      // the host's projection type code
};

class ArcPrjConvertor : public BasePrjConvertor {
 public:
  ArcPrjConvertor();

  // True: the converter reads .prj files into the host's objects.
  bool ConvertToTAVRIX() override;
  // False: the converter does not write .prj files.
  bool ConvertFromTAVRIX() override;

  // Resets both objects, reads the rest of fileText (open, owned by the caller and left
  // where the reading ended) and fills the objects from its GEOGCS or PROJCS root. On
  // success the catalogue code of the matching system is stored on prjCoorSys, for both
  // roots. On false both objects are reset; an exception resets both and goes on.
  static bool LoadArcPrj(GeoCoorSys& geoCoorSys, PrjCoorSys& prjCoorSys, CStdioFile& fileText);
  // The same conversion, and report receives why and where a false result arose (line and
  // column of the file) and notes on what a true one left unread.
  static bool LoadArcPrj(GeoCoorSys& geoCoorSys, PrjCoorSys& prjCoorSys, CStdioFile& fileText,
                         PrjReadReport& report);

  // The ESRI name of a projection type code: the first table row with that code, or ""
  // when none has it.
  static CString GetNameCode(int32_t code);

  // The type code of an ESRI projection name, compared whole and ignoring ASCII case; false
  // when no table row has the name (code is then left alone).
  static bool GetCodeOfName(const CString& name, int32_t& code);

  // The projection name table in its order; rowCount receives the number of rows.
  static const tagNameCode* GetNameTable(int& rowCount);

 private:
  // The conversion of both LoadArcPrj; reasons go to the log current on the thread, if any.
  // The one place that resets both objects: first, and on every false result or exception
  // of the readers it hands the text to.
  static bool loadArcPrj(GeoCoorSys& geoCoorSys, PrjCoorSys& prjCoorSys, CStdioFile& fileText);

  // The projection name table, sized by its initialiser; sizePrjArc is checked against it.
  static const tagNameCode prjTypeArc[];
  static const int sizePrjArc = 24;
};
