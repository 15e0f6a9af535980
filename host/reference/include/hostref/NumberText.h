// Numbers as the reference host writes them for people.
#pragma once

#include <string>

namespace hostref {

// The shortest text that reads back as the same double: plain decimals from 1e-6 up to
// 1e15, exponent form outside that, "inf", "-inf" and "nan" for the non-finite.
std::string numberText(double value);

}  // namespace hostref
