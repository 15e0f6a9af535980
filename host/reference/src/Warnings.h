// What a user should know of the system found for a file beyond its code: that it is
// deprecated and what replaces it, and that the file's name names another system.
#pragma once

#include "host/GeoCoorSys.h"
#include "host/PrjCoorSys.h"
#include "hostref/Identification.h"

namespace hostref {

// Appends those warnings to identification for the code a converter stored on prjCoorSys;
// nothing when it stored none. projected says whether the file's root was a PROJCS.
void addSystemWarnings(const GeoCoorSys& geoCoorSys, const PrjCoorSys& prjCoorSys, bool projected,
                       Identification& identification);

}  // namespace hostref
