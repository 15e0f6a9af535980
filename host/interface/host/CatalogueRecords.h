// Records of the host's catalogue of spheroids, datums and coordinate systems.
#pragma once

#include <cstdint>

#include "appframework/CString.h"

// Most parameters a projection type takes.
constexpr int kMaxProjectionParameters = 8;

struct tagSpheroidTable {
  int32_t code;              // catalogue code
  CString name;              // as "S WGS1984"
  double semiMajorAxis;      // metres
  double inverseFlattening;  // 1/f, 0 for a sphere
};

struct tagDatumTable {
  int32_t code;          // catalogue code, 0..65535
  CString name;          // as "D WGS 1984"
  int32_t spheroidCode;  // the datum's spheroid, or -1 when it carries none
};

struct tagGeoCoorSysTable {
  int32_t code;               // catalogue code, 0..65535
  CString name;               // as "GCS WGS 1984"
  int32_t datumCode;          // the system's datum
  CString primeMeridianName;  // as "Greenwich"
  double primeMeridian;       // longitude from Greenwich, in the angular unit
  CString unitAngleName;      // as "Degree"
  double unitAngle;           // radians per angular unit
};

struct tagPrjTypeTable {
  int32_t type;                                     // projection type code
  int32_t parameterCount;                           // 0..8
  CString parameterName[kMaxProjectionParameters];  // the first parameterCount, in order
};

struct tagPrjCoorSysTable {
  int32_t code;                                // catalogue code
  CString name;                                // as "WGS 1984 UTM Zone 32N"
  int32_t geoCoorSysCode;                      // the system's geographic system
  int32_t projectionType;                      // its projection type
  CString unitName;                            // as "Meter"
  double unit;                                 // metres per linear unit
  int32_t parameterCount;                      // that of the projection type's record
  double parameter[kMaxProjectionParameters];  // in the projection type's order
};
