#include "host/GeoCoorSys.h"

#include "host/PrjBase.h"
#include "hostref/Catalogue.h"

GeoCoorSys::GeoCoorSys() = default;

void GeoCoorSys::InitUndefined() { *this = GeoCoorSys(); }

void GeoCoorSys::putDatumName(CString name) {
  datumName_ = std::move(name);
  catalogueDatum_ = TavrixCode::Undefined;
}

void GeoCoorSys::putSpheroidType(int32_t type) {
  spheroidType_ = type;
  if (type == TavrixCode::Custom) return;
  // A catalogue spheroid is fully defined by its code; its row is read where it lies.
  if (const hostref::image::Spheroid* spheroid =
          PrjBase::getInstance().GetContents().spheroidRow(type)) {
    equatorialRadius_ = spheroid->semiMajorAxis;
    reverseFlattening_ = spheroid->inverseFlattening;
  }
}
