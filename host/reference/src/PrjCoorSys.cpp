/*
 * Resets a projected system by assigning a default-constructed one over it.
 */
#include "host/PrjCoorSys.h"

PrjCoorSys::PrjCoorSys() = default;

void PrjCoorSys::InitUndefined() { *this = PrjCoorSys(); }
