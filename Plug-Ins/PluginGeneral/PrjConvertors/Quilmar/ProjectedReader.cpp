// Reading a PROJCS body: its GEOGCS, projection, linear unit and parameters, checked
// against the catalogue's record of the projection type and handed to the host in the
// record's order. A parameter the record does not name is dropped only when dropping it
// loses nothing.
#include <algorithm>
#include <cstdint>
#include <optional>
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
#include "prjcommon/AsciiCase.h"
#include "prjcommon/NumberText.h"

namespace prjcursor {
namespace {

// The handlers of the PROJCS's children. PROJECTION, UNIT and PARAMETER may hold elements
// of their own (an AUTHORITY, say); each handler passes them, or the list would end at
// their "]" and lose the siblings that follow. One that changes what its element means (an
// AXIS, a UNIT of a value) fails the reader instead, as nothing could hold it.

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
  return passNestedIn(call, "PROJECTION", call.projectionName.View(), /*cursorInsideName=*/true);
}

// Reads UNIT: the linear unit's name and its size in metres.
bool readLinearUnit(ProjectedCall& call) {
  CString name;
  if (!readNamedValue(call, name, "the linear unit")) return false;
  call.unitCursorLength = call.string.GetLength();
  if (!passNestedIn(call, "UNIT", name.View())) return false;
  call.prjCoorSys.putUnitName(std::move(name));
  call.prjCoorSys.putUnit(call.number);
  return true;
}

// Reads PARAMETER: its name and value, kept for the parameter phase.
bool readParameter(ProjectedCall& call) {
  CString name(readQuotedName(call.string));
  if (!readValue(call, "the value of PARAMETER", &name)) return false;
  const int valueCursorLength = call.string.GetLength();
  if (!passNestedIn(call, "PARAMETER", name.View())) return false;
  call.parameters.add(std::move(name), call.number, valueCursorLength);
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

// The value a parameter named name has when the file leaves it out: 1.0 for
// "Scale_Factor" (ESRI's and OGC's name, in any case), 0.0 for any other (an offset, an
// angle or a latitude of 0). A parameter of the record that the file lacks is given it, and
// one the record lacks can be dropped at it without changing the system.
double neutralValueOf(std::string_view name) {
  return prjcommon::asciiEqualIgnoringCase(name, "Scale_Factor") ? 1.0 : 0.0;
}

// Hands the record's parameters to the host in the record's order: the file's value, or
// the neutral value for a missing one.
void addParametersInRecordOrder(const tagPrjTypeTable& record, const ParameterStore& store,
                                PrjCoorSys& prjCoorSys) {
  const int count = std::min<int>(record.parameterCount, kMaxProjectionParameters);
  for (int j = 0; j < count; ++j) {
    const CString& name = record.parameterName[j];
    const double* value = store.find(name.View());
    prjCoorSys.AddParameter(value != nullptr ? *value : neutralValueOf(name.View()));
  }
}

// Whether the record names a parameter called name, ignoring case.
bool recordNames(const tagPrjTypeTable& record, std::string_view name) {
  const int count = std::min<int>(record.parameterCount, kMaxProjectionParameters);
  for (int j = 0; j < count; ++j)
    if (prjcommon::asciiEqualIgnoringCase(record.parameterName[j].View(), name)) return true;
  return false;
}

// The reason for a parameter the record cannot hold: its name, value and the projection,
// and the parameters the projection has.
std::string unheldParameterReason(const ProjectedCall& call, const tagPrjTypeTable& record,
                                  const ParameterStore::Kept& parameter) {
  const int count = std::min<int>(record.parameterCount, kMaxProjectionParameters);
  std::string names;
  for (int j = 0; j < count; ++j)
    names += (j == 0           ? ""
              : j + 1 == count ? " and "
                               : ", ") +
             quotedForReason(record.parameterName[j]);
  return "PARAMETER " + quotedForReason(parameter.name) + " is " +
         prjcommon::numberText(parameter.value) + ", but projection " +
         quotedForReason(call.projectionName) + " has no such parameter (" +
         (count == 0 ? std::string("it has none") : "only " + names) +
         "), so the value would be lost";
}

// Fails when a parameter the record does not name has a value other than its neutral one:
// the host would drop it and hold another system than the file's. A name's first element
// is the one judged, as the parameter phase takes the first of equal names; of several
// such parameters the first in the file is named.
bool checkUnheldParameters(const ProjectedCall& call, const tagPrjTypeTable& record) {
  std::optional<ParameterStore::Kept> first;
  call.parameters.forEachName([&](const ParameterStore::Kept& parameter) {
    if (first && parameter.cursorLength <= first->cursorLength) return;
    if (parameter.value == neutralValueOf(parameter.name) || recordNames(record, parameter.name))
      return;
    first = parameter;
  });
  if (!first) return true;
  if (!reporting()) return false;
  return failAt(first->cursorLength, PrjReadFailure::Kind::Value,
                unheldParameterReason(call, record, *first));
}

}  // namespace

bool loadArcProjection(CString& string, GeoCoorSys& geoCoorSys, PrjCoorSys& prjCoorSys) {
  ProjectedCall call{{string}, geoCoorSys, prjCoorSys};
  const bool listRead = readElementList(string, [&](std::string_view keyword) {
    return readElement(kProjectedElements, keyword, call, "PROJCS");
  });
  const tagPrjTypeTable* record = listRead ? checkProjectedSystem(call) : nullptr;
  if (record == nullptr || !checkUnheldParameters(call, *record)) return false;
  addParametersInRecordOrder(*record, call.parameters, prjCoorSys);
  return true;
}

}  // namespace prjcursor
