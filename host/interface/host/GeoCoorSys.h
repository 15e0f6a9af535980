// The host's geographic coordinate system: datum, spheroid, prime meridian and angular
// unit. Owned by the caller; filled in place by converters and by the catalogue loads. Names
// are handed out by reference, valid until the name is put again or the object goes.
#pragma once

#include <cstdint>

#include "appframework/CString.h"
#include "host/ReservedCodes.h"

class GeoCoorSys {
 public:
  // Undefined, as after InitUndefined.
  GeoCoorSys();

  // Resets every name to "", every number to 0.0 and both types to -1.
  void InitUndefined();

  // Name of the system, as "GCS WGS 1984" or as the file wrote it.
  const CString& getGeoCoorSysName() const { return name_; }
  void putGeoCoorSysName(CString name) { name_ = std::move(name); }

  // Catalogue code of the system when loaded whole, 999 when built from parts, -1 undefined.
  int32_t getCoorSysType() const { return coorSysType_; }
  void putCoorSysType(int32_t type) { coorSysType_ = type; }

  // Name of the datum: the catalogue's, or the file's.
  const CString& getDatumName() const { return datumName_; }
  // Names a datum read from a file; the object then has no catalogue datum.
  void putDatumName(CString name);
  // Catalogue code of the datum set by PrjBaseAPI::LoadDatum, or -1.
  int32_t getCatalogueDatum() const { return catalogueDatum_; }

  // Name of the spheroid, as "S WGS1984".
  const CString& getSpheroidName() const { return spheroidName_; }
  void putSpheroidName(CString name) { spheroidName_ = std::move(name); }

  // Catalogue code of the spheroid, 999 custom, -1 undefined. A catalogue code also sets
  // the spheroid's axis and flattening from the catalogue record.
  int32_t getSpheroidType() const { return spheroidType_; }
  void putSpheroidType(int32_t type);

  // Semi-major axis in metres.
  double getEquatorialRadius() const { return equatorialRadius_; }
  void putEquatorialRadius(double metres) { equatorialRadius_ = metres; }

  // Inverse flattening 1/f (0 for a sphere).
  double getReverseFlattening() const { return reverseFlattening_; }
  void putReverseFlattening(double inverseFlattening) { reverseFlattening_ = inverseFlattening; }

  // Name of the angular unit, as "Degree".
  const CString& getUnitAngleName() const { return unitAngleName_; }
  void putUnitAngleName(CString name) { unitAngleName_ = std::move(name); }

  // Radians per angular unit.
  double getUnitAngle() const { return unitAngle_; }
  void putUnitAngle(double radiansPerUnit) { unitAngle_ = radiansPerUnit; }

  // Name of the prime meridian, as "Greenwich".
  const CString& getPrimeMeridianName() const { return primeMeridianName_; }
  void putPrimeMeridianName(CString name) { primeMeridianName_ = std::move(name); }

  // Longitude of the prime meridian from Greenwich, in the angular unit.
  double getPrimeMeridian() const { return primeMeridian_; }
  void putPrimeMeridian(double longitude) { primeMeridian_ = longitude; }

 private:
  friend class PrjBaseAPI;

  CString name_;
  int32_t coorSysType_ = TavrixCode::Undefined;
  CString datumName_;
  int32_t catalogueDatum_ = TavrixCode::Undefined;
  CString spheroidName_;
  int32_t spheroidType_ = TavrixCode::Undefined;
  double equatorialRadius_ = 0.0;
  double reverseFlattening_ = 0.0;
  CString unitAngleName_;
  double unitAngle_ = 0.0;
  CString primeMeridianName_;
  double primeMeridian_ = 0.0;
};
