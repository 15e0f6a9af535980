// Numeric constants of the host's coordinate-system library.
#pragma once

namespace QZMath {

// Unit factors below this count as missing (a unit of 0, say).
extern const double Precision;

}  // namespace QZMath
