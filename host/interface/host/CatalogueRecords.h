// Records of the host's catalogue of spheroids, datums and coordinate systems.
#pragma once

#include <cstdint>
#include <string_view>

#include "appframework/CString.h"

// Most parameters a projection type takes.
constexpr int kMaxProjectionParameters = 8;

// A table holds every record of its kind, then the aliases: further names of records
// already in it, each with the code and the values of its record.

struct tagSpheroidTable {
  int32_t code;              // catalogue code
  CString name;              // as "S WGS1984"
  double semiMajorAxis;      // metres
  double inverseFlattening;  // 1/f, 0 for a sphere
  bool alias = false;        // another name of the record with this code
};

struct tagDatumTable {
  int32_t code;          // catalogue code, 0..65535
  CString name;          // as "D WGS 1984"
  int32_t spheroidCode;  // the datum's spheroid, or -1 when it carries none
  bool alias = false;    // another name of the record with this code
};

struct tagGeoCoorSysTable {
  int32_t code;                        // catalogue code, 0..65535
  CString name;                        // as "GCS WGS 1984"
  int32_t datumCode;                   // the system's datum
  std::string_view primeMeridianName;  // as "Greenwich", in the catalogue's own storage
  double primeMeridian;                // longitude from Greenwich, in the angular unit
  std::string_view unitAngleName;      // as "Degree", in the catalogue's own storage
  double unitAngle;                    // radians per angular unit
  bool alias = false;                  // another name of the record with this code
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
  bool otherDefinition = false;  // another definition of the code, as another source writes it
};
