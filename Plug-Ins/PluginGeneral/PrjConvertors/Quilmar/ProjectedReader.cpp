// Reading a PROJCS body: its GEOGCS, projection, linear unit and parameters, checked
// against the catalogue's record of the projection type and handed to the host in the
// record's order.
#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "ArcPrjConvertor.h"
#include "ElementValues.h"
#include "TextCursor.h"
#include "host/PrjBase.h"
#include "host/QZMath.h"

using namespace prjcursor;

namespace {

constexpr int32_t kUndefined = -1;

// The PARAMETER elements of one PROJCS: for each name, ignoring ASCII case, the value of
// its first element, as the parameter phase takes the first of two equal names. A
// projection type names at most 8 parameters, but a file may hold more elements than that,
// and the one a record names may stand after eight others; so the store takes every name
// rather than dropping the ninth and later elements, and it grows as needed, so nothing is
// ever written past its end. Repeated names take no further room.
class ParameterStore {
 public:
  void add(const CString& name, double value) { firstValues_.try_emplace(key(name), value); }
  // The value of the first element named name, ignoring case; null when there is none.
  const double* find(const CString& name) const {
    const auto found = firstValues_.find(key(name));
    return found == firstValues_.end() ? nullptr : &found->second;
  }

 private:
  // Names equal ignoring ASCII case (as CompareNoCase sees them) have the same key.
  static std::string key(const CString& name) {
    std::string lowered(name.GetString(), static_cast<std::size_t>(name.GetLength()));
    for (char& c : lowered) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    return lowered;
  }

  std::unordered_map<std::string, double> firstValues_;
};

// Hands the record's parameters to the host in the record's order: the file's value, or
// 1.0 for a missing "Scale_Factor" and 0.0 for any other missing one.
void addParametersInRecordOrder(const tagPrjTypeTable& record, const ParameterStore& store,
                                PrjCoorSys& prjCoorSys) {
  const int count = std::min<int>(record.parameterCount, kMaxProjectionParameters);
  for (int j = 0; j < count; ++j) {
    const CString& name = record.parameterName[j];
    if (const double* value = store.find(name)) {
      prjCoorSys.AddParameter(*value);
    } else {
      prjCoorSys.AddParameter(name.CompareNoCase("Scale_Factor") == 0 ? 1.0 : 0.0);
    }
  }
}

}  // namespace

bool ArcPrjConvertor::loadArcProjection(CString& string, GeoCoorSys& geoCoorSys,
                                        PrjCoorSys& prjCoorSys) {
  try {
    ParameterStore parameters;
    double number = 0.0;
    // PROJECTION, UNIT and PARAMETER may hold elements of their own (an AUTHORITY, say);
    // each handler passes them, or the list would end at their "]" and lose the siblings
    // that follow.
    const bool listRead = readElementList(string, [&](const CString& keyword) {
      CString name;
      if (keyword.CompareNoCase("GEOGCS") == 0) {
        geoCoorSys.putGeoCoorSysName(readQuotedName(string));
        return loadArcCoorSys(string, geoCoorSys);
      }
      if (keyword.CompareNoCase("PROJECTION") == 0) {
        int32_t type = kUndefined;
        if (GetCodeOfName(readQuotedName(string), type)) prjCoorSys.putProjectionType(type);
        skipNestedElements(string);
        return true;
      }
      if (keyword.CompareNoCase("UNIT") == 0) {
        if (!readNamedValue(string, name, number)) return false;
        prjCoorSys.putUnitName(name);
        prjCoorSys.putUnit(number);
        skipNestedElements(string);
        return true;
      }
      if (keyword.CompareNoCase("PARAMETER") == 0) {
        if (!readNamedValue(string, name, number)) return false;
        parameters.add(name, number);
        skipNestedElements(string);
        return true;
      }
      return false;
    });

    const tagPrjTypeTable* record =
        listRead ? PrjBase::getInstance().getPrjTypeByCode(prjCoorSys.getProjectionType())
                 : nullptr;
    // A unit below the threshold counts as missing; so does one that is no number at all
    // (a NaN compares false with everything).
    if (record == nullptr || !(prjCoorSys.getUnit() >= QZMath::Precision) ||
        geoCoorSys.getCoorSysType() == kUndefined) {
      prjCoorSys.InitUndefined();
      geoCoorSys.InitUndefined();
      return false;
    }
    addParametersInRecordOrder(*record, parameters, prjCoorSys);
    return true;
  } catch (...) {
    prjCoorSys.InitUndefined();
    geoCoorSys.InitUndefined();
    throw;
  }
}
