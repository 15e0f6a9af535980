#include "rewrite/PrimeMeridians.h"

#include <cmath>

namespace prjimport {
namespace {

// EPSG's prime meridians but Greenwich (EPSG gives most in sexagesimal degrees, Paris in
// grads); the degrees as Esri's lists and PROJ's ESRI WKT write them.
constexpr PrimeMeridian kMeridians[] = {
    {"Lisbon", "-9.13190611111111", -9.13190611111111},
    {"Paris", "2.33722917", 2.33722917},
    {"Bogota", "-74.0809166666667", -74.0809166666667},
    {"Madrid", "-3.687375", -3.687375},
    {"Rome", "12.4523333333333", 12.4523333333333},
    {"Bern", "7.43958333333333", 7.43958333333333},
    {"Jakarta", "106.807719444444", 106.807719444444},
    {"Ferro", "-17.6666666666667", -17.6666666666667},
    {"Brussels", "4.367975", 4.367975},
    {"Stockholm", "18.0582777777778", 18.0582777777778},
    {"Athens", "23.7163375", 23.7163375},
    {"Oslo", "10.7229166666667", 10.7229166666667},
    {"Paris RGS", "2.33720833333333", 2.33720833333333},
};

}  // namespace

const PrimeMeridian* primeMeridianAt(double degrees) {
  for (const PrimeMeridian& meridian : kMeridians)
    if (std::fabs(meridian.value - degrees) <= kPrimeMeridianTolerance) return &meridian;
  return nullptr;
}

}  // namespace prjimport
