// Loads from the host's catalogue into coordinate-system objects, and the lookups that
// find the catalogue system matching an object.
#pragma once

#include <cstdint>

#include "host/GeoCoorSys.h"
#include "host/PrjCoorSys.h"

class PrjBaseAPI {
 public:
  // Fills every geographic field from the catalogue system code; the coordinate-system
  // type becomes code. An unknown code leaves the object as it is.
  static void LoadGeoCoorSys(GeoCoorSys& geoCoorSys, uint16_t code);
  // Sets the datum name and catalogue datum from the record, and the spheroid when the
  // datum carries one; other fields stay. An unknown code leaves the object as it is.
  static void LoadDatum(GeoCoorSys& geoCoorSys, uint16_t code);
  // Code of the catalogue geographic system the object matches, or -1.
  static int32_t FindCoorSystemByParameters(const GeoCoorSys& geoCoorSys);
  // Code of the catalogue projected system the two objects match, or -1.
  static int32_t FindProjectionSystemByParameters(const PrjCoorSys& prjCoorSys,
                                                  const GeoCoorSys& geoCoorSys);
};
