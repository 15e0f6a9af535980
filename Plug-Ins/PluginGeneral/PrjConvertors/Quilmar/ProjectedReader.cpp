// Reading a PROJCS body: its GEOGCS, projection, linear unit and parameters, checked
// against the catalogue's record of the projection type and handed to the host in the
// record's order.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "ArcPrjConvertor.h"
#include "ElementValues.h"
#include "TextCursor.h"
#include "host/PrjBase.h"
#include "host/QZMath.h"

using namespace prjcursor;

namespace {

constexpr int32_t kUndefined = -1;

// The PARAMETER elements of one PROJCS, in file order. A projection type names at most 8
// parameters, but a file may hold more elements than that, and the one a record names may
// stand after eight others; so the store keeps every element rather than dropping the
// ninth and later ones, and nothing is ever written past its end.
class ParameterStore {
 public:
  void add(CString name, double value) {
    names_.push_back(std::move(name));
    values_.push_back(value);
  }
  // The value of the first element named name, ignoring case; null when there is none.
  const double* find(const CString& name) const {
    for (std::size_t i = 0; i < names_.size(); ++i) {
      if (names_[i].CompareNoCase(name) == 0) return &values_[i];
    }
    return nullptr;
  }

 private:
  std::vector<CString> names_;
  std::vector<double> values_;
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
        parameters.add(std::move(name), number);
        skipNestedElements(string);
        return true;
      }
      return false;
    });

    const tagPrjTypeTable* record =
        listRead ? PrjBase::getInstance().getPrjTypeByCode(prjCoorSys.getProjectionType())
                 : nullptr;
    if (record == nullptr || prjCoorSys.getUnit() < QZMath::Precision ||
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
