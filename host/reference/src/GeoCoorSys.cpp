#include "host/GeoCoorSys.h"

#include "host/PrjBase.h"

namespace {

// The spheroid type that marks numbers taken from a file rather than the catalogue.
constexpr int32_t kCustomSpheroid = 999;

}  // namespace

GeoCoorSys::GeoCoorSys() = default;

void GeoCoorSys::InitUndefined() { *this = GeoCoorSys(); }

void GeoCoorSys::putDatumName(CString name) {
  datumName_ = std::move(name);
  catalogueDatum_ = -1;
}

void GeoCoorSys::putSpheroidType(int32_t type) {
  spheroidType_ = type;
  if (type == kCustomSpheroid) return;
  // A catalogue spheroid is fully defined by its code.
  if (const tagSpheroidTable* spheroid = PrjBase::getInstance().getSpheroidByCode(type)) {
    equatorialRadius_ = spheroid->semiMajorAxis;
    reverseFlattening_ = spheroid->inverseFlattening;
  }
}
