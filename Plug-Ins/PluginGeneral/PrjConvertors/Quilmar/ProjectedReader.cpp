// Reading a PROJCS body: its GEOGCS, projection, linear unit and parameters, checked
// against the catalogue's record of the projection type and handed to the host in the
// record's order.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "ArcPrjConvertor.h"
#include "ElementReaders.h"
#include "ElementValues.h"
#include "FailureLog.h"
#include "ReaderCall.h"
#include "TextCursor.h"
#include "host/PrjBase.h"
#include "host/QZMath.h"
#include "host/ReservedCodes.h"
#include "prjcommon/NumberText.h"

namespace prjcursor {
namespace {

// The handlers of the PROJCS's children. PROJECTION, UNIT and PARAMETER may hold elements
// of their own (an AUTHORITY, say); each handler passes them, or the list would end at
// their "]" and lose the siblings that follow.

// Reads GEOGCS: its name, then its body with the geographic reader (whose numbers are
// its own); the GEOGCS's "]" is left in front.
bool readGeographicSystem(ProjectedCall& call) {
  call.geoCoorSys.putGeoCoorSysName(CString(readQuotedName(call.string)));
  return loadArcCoorSys(call.string, call.geoCoorSys);
}

// Reads PROJECTION: the type code of its name; a name the table lacks changes nothing.
bool readProjection(ProjectedCall& call) {
  call.projectionName = CString(readQuotedName(call.string));
  call.projectionCursorLength = call.string.GetLength();
  int32_t type = TavrixCode::Undefined;
  call.projectionKnown = ArcPrjConvertor::GetCodeOfName(call.projectionName, type);
  if (call.projectionKnown) call.prjCoorSys.putProjectionType(type);
  skipNestedElements(call.string, /*cursorInsideName=*/true);
  return true;
}

// Reads UNIT: the linear unit's name and its size in metres.
bool readLinearUnit(ProjectedCall& call) {
  CString name;
  if (!readNamedValue(call, name, "the linear unit")) return false;
  call.unitCursorLength = call.string.GetLength();
  call.prjCoorSys.putUnitName(std::move(name));
  call.prjCoorSys.putUnit(call.number);
  skipNestedElements(call.string);
  return true;
}

// Reads PARAMETER: its name and value, kept for the parameter phase.
bool readParameter(ProjectedCall& call) {
  CString name(readQuotedName(call.string));
  if (!readValue(call, "the value of PARAMETER", &name)) return false;
  call.parameters.add(std::move(name), call.number);
  skipNestedElements(call.string);
  return true;
}

// The children a PROJCS may have; any other keyword fails the reader.
const ElementHandler<ProjectedCall> kProjectedElements[] = {
    {"GEOGCS", readGeographicSystem},
    {"PROJECTION", readProjection},
    {"UNIT", readLinearUnit},
    {"PARAMETER", readParameter},
};

// Checks what a PROJCS must have: a projection type the catalogue has a record of, a
// usable linear unit and a geographic system. Returns the record, or null.
const tagPrjTypeTable* checkProjectedSystem(const ProjectedCall& call) {
  const CString& string = call.string;
  const int32_t type = call.prjCoorSys.getProjectionType();
  const tagPrjTypeTable* record = PrjBase::getInstance().getPrjTypeByCode(type);
  if (record == nullptr) {
    if (call.projectionCursorLength < 0) {
      fail(string, PrjReadFailure::Kind::Missing, "the PROJCS has no PROJECTION element");
    } else if (!call.projectionKnown && type == TavrixCode::Undefined) {
      failAt(call.projectionCursorLength, PrjReadFailure::Kind::UnknownProjection,
             "projection " + quotedForReason(call.projectionName) +
                 " is not one of the host's projections");
    } else {
      failAt(call.projectionCursorLength, PrjReadFailure::Kind::Missing,
             "the host's catalogue has no record of projection type " + std::to_string(type) +
                 " (" + quotedForReason(ArcPrjConvertor::GetNameCode(type)) + ")");
    }
    return nullptr;
  }
  const double unit = call.prjCoorSys.getUnit();
  if (!(unit >= QZMath::Precision)) {
    if (call.unitCursorLength < 0) {
      fail(string, PrjReadFailure::Kind::Missing, "the PROJCS has no UNIT element");
    } else {
      failAt(call.unitCursorLength, PrjReadFailure::Kind::Value,
             "linear unit " + prjcommon::numberText(unit) + " is below the smallest usable unit (" +
                 prjcommon::numberText(QZMath::Precision) + ")");
    }
    return nullptr;
  }
  if (call.geoCoorSys.getCoorSysType() == TavrixCode::Undefined) {
    fail(string, PrjReadFailure::Kind::Missing, "the PROJCS has no GEOGCS element");
    return nullptr;
  }
  return record;
}

// Hands the record's parameters to the host in the record's order: the file's value, or
// 1.0 for a missing "Scale_Factor" and 0.0 for any other missing one.
void addParametersInRecordOrder(const tagPrjTypeTable& record, const ParameterStore& store,
                                PrjCoorSys& prjCoorSys) {
  const int count = std::min<int>(record.parameterCount, kMaxProjectionParameters);
  for (int j = 0; j < count; ++j) {
    const CString& name = record.parameterName[j];
    if (const double* value = store.find(name.View())) {
      prjCoorSys.AddParameter(*value);
    } else {
      prjCoorSys.AddParameter(name.CompareNoCase("Scale_Factor") == 0 ? 1.0 : 0.0);
    }
  }
}

}  // namespace

bool loadArcProjection(CString& string, GeoCoorSys& geoCoorSys, PrjCoorSys& prjCoorSys) {
  ProjectedCall call{{string}, geoCoorSys, prjCoorSys};
  const bool listRead = readElementList(string, [&](std::string_view keyword) {
    return readElement(kProjectedElements, keyword, call, "PROJCS");
  });
  const tagPrjTypeTable* record = listRead ? checkProjectedSystem(call) : nullptr;
  if (record == nullptr) return false;
  addParametersInRecordOrder(*record, call.parameters, prjCoorSys);
  return true;
}

}  // namespace prjcursor
