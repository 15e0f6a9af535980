// The two element readers, GEOGCS and PROJCS, and what one call of each works on.
//
// Both have one shape: a call state that holds the cursor, the call's number and the host
// objects it fills; handlers of the children the element accepts, one a keyword, each
// reading its element from the call state; a check of what the element must have once its
// list is read. Neither resets the objects on a false result or an exception: the entry
// does that, once, for both.
#pragma once

#include "ParameterStore.h"
#include "ReaderCall.h"
#include "appframework/AppFramework.h"
#include "host/GeoCoorSys.h"
#include "host/PrjCoorSys.h"

namespace prjcursor {

// One GEOGCS read element by element.
struct GeographicCall : ReaderCall {
  GeoCoorSys& geoCoorSys;
  int unitCursorLength = -1;  // the cursor's length at the last UNIT's value; -1: no UNIT
};

// One PROJCS: the objects it fills and the parameters collected for the parameter phase.
struct ProjectedCall : ReaderCall {
  GeoCoorSys& geoCoorSys;
  PrjCoorSys& prjCoorSys;
  ParameterStore parameters{};
  // What the reasons of a failed check need: the last PROJECTION name, whether the table
  // had it, and the cursor's length at that name and at the last UNIT's value (-1: none).
  CString projectionName{};
  bool projectionKnown = false;
  int projectionCursorLength = -1;
  int unitCursorLength = -1;
};

// Reads a GEOGCS body into geoCoorSys, the cursor standing at its name; leaves the GEOGCS's
// "]" in front. False leaves geoCoorSys part filled.
bool loadArcCoorSys(CString& string, GeoCoorSys& geoCoorSys);

// Reads a PROJCS body into both objects, the cursor standing at its name, its GEOGCS with
// loadArcCoorSys. False leaves both part filled.
bool loadArcProjection(CString& string, GeoCoorSys& geoCoorSys, PrjCoorSys& prjCoorSys);

}  // namespace prjcursor
