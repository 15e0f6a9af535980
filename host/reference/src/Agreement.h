// When two values of a definition count as the same for identification.
#pragma once

#include <algorithm>
#include <cmath>

namespace hostref {

// Two catalogue values agree when they differ by at most 1e-9 of the larger (or of 1).
inline bool agree(double a, double b) {
  return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

}  // namespace hostref
