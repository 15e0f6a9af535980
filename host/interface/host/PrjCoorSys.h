// The host's projected coordinate system: projection type, linear unit, the projection's
// parameters and the catalogue code. Owned by the caller; filled in place by converters.
#pragma once

#include <cstdint>
#include <vector>

#include "appframework/CString.h"
#include "host/CatalogueRecords.h"
#include "host/ReservedCodes.h"

class PrjCoorSys {
 public:
  // Undefined, as after InitUndefined.
  PrjCoorSys();

  // Resets every name to "", the unit to 0.0, the type and the code to -1 and drops the
  // parameters.
  void InitUndefined();

  // Name of the projected system, as the file wrote it.
  CString getProjectionName() const { return name_; }
  void putProjectionName(CString name) { name_ = std::move(name); }

  // The host's projection type code (see the converter's name table), -1 undefined.
  int32_t getProjectionType() const { return projectionType_; }
  void putProjectionType(int32_t type) { projectionType_ = type; }

  // Name of the linear unit, as "Meter".
  CString getUnitName() const { return unitName_; }
  void putUnitName(CString name) { unitName_ = std::move(name); }

  // Metres per linear unit.
  double getUnit() const { return unit_; }
  void putUnit(double metresPerUnit) { unit_ = metresPerUnit; }

  // Appends value to the ordered parameter list; the order is that of the projection type's
  // record in the catalogue. The first makes room for as many as a record names, so that a
  // converter adding them one by one allocates once.
  void AddParameter(double value) {
    if (parameters_.capacity() == 0) parameters_.reserve(kMaxProjectionParameters);
    parameters_.push_back(value);
  }
  // The parameters added so far, in order.
  const std::vector<double>& getParameters() const { return parameters_; }

  // Catalogue code of the whole system, -1 when none matched.
  int32_t getTavrixCode() const { return tavrixCode_; }
  void putTavrixCode(int32_t code) { tavrixCode_ = code; }

 private:
  CString name_;
  int32_t projectionType_ = TavrixCode::Undefined;
  CString unitName_;
  double unit_ = 0.0;
  std::vector<double> parameters_;
  int32_t tavrixCode_ = TavrixCode::Undefined;
};
