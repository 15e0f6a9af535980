// The warnings for numbers of a file's GEOGCS that a system taken whole from the catalogue
// replaced beyond the lookup's bounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScopedCatalogue.h"
#include "host/PrjBaseAPI.h"
#include "hostref/ReplacedValues.h"

namespace {

using testsupport::ScopedCatalogue;

// Each geographic row reaches its ellipsoid through codes: 4807 names datum 6807, which names
// spheroid 7011. A prime meridian is in the unit of its own row, so the 2.33722917 of 4807 is in
// grads. An inverse flattening of 0 stands for a sphere.
const std::string kCatalogue =
    "spheroid\t7035\tS Sphere\t6371000\t0\n"
    "spheroid\t7030\tS WGS1984\t6378137\t298.257223563\n"
    "spheroid\t7011\tS Clarke1880IGN\t6378249.2\t293.466021293627\n"
    "datum\t6035\tD Sphere\t7035\n"
    "datum\t6326\tD WGS 1984\t7030\n"
    "datum\t6807\tD NTF\t7011\n"
    "geographic\t4035\tGCS Sphere\t6035\tGreenwich\t0\tDegree\t0.0174532925199433\n"
    "geographic\t4326\tGCS WGS 1984\t6326\tGreenwich\t0\tDegree\t0.0174532925199433\n"
    "geographic\t4807\tGCS NTF Paris\t6807\tParis\t2.33722917\tGrad\t0.0157079632679489\n";

// Each case loads one system by its code and compares it with the numbers a file wrote. The cases
// close in on the bounds from both sides: an axis may be 4 mm off but not 6 mm, and an inverse
// flattening may differ by about 0.00000004 but not by 0.0000015.
TEST(ReplacedValues, EachNumberBeyondItsBoundIsNamedWithBothValues) {
  ScopedCatalogue catalogue(kCatalogue);
  constexpr double kDegree = 0.0174532925199433;
  // A grad is 0.9 degree, so the Paris meridian is 2.33722917 * 0.9 = 2.103506253 degrees. Written
  // that way it draws a warning for the unit alone, whereas 2.5969213 degrees is another meridian
  // and draws one as well.
  constexpr double kGrad = 0.0157079632679489;
  struct Case {
    const char* what;
    int32_t loaded;
    // Semi-major axis, inverse flattening, prime meridian and angular unit, in that order. A
    // number left unset was not in the file and draws no warning.
    hostref::WrittenGeographic written;
    std::vector<std::string> warnings;
  };
  const Case cases[] = {
      {"a sphere of another radius",
       4035,
       {6371200.0, 0.0, 0.0, kDegree},
       {"the catalogue's GEOGCS \"GCS Sphere\" replaced the file's semi-major axis 6371200 with "
        "6371000"}},
      {"the same numbers", 4326, {6378137.0, 298.257223563, 0.0, kDegree}, {}},
      {"an axis 4 mm off", 4326, {6378137.004, 298.257223563, 0.0, kDegree}, {}},
      {"an axis 6 mm off",
       4326,
       {6378137.006, 298.257223563, 0.0, kDegree},
       {"the catalogue's GEOGCS \"GCS WGS 1984\" replaced the file's semi-major axis 6378137.006 "
        "with 6378137"}},
      {"flattening rounded to ten digits", 4326, {6378137.0, 298.2572236, 0.0, kDegree}, {}},
      {"another ellipsoid's flattening",
       4326,
       {6378137.0, 298.257222101, 0.0, kDegree},
       {"the catalogue's GEOGCS \"GCS WGS 1984\" replaced the file's inverse flattening "
        "298.257222101 with 298.257223563"}},
      {"a prime meridian and unit as another system writes them",
       4807,
       {6378249.2, 293.466021293627, 2.5969213, kDegree},
       {"the catalogue's GEOGCS \"GCS NTF Paris\" replaced the file's prime meridian 2.5969213 "
        "with 2.33722917",
        "the catalogue's GEOGCS \"GCS NTF Paris\" replaced the file's angular unit "
        "0.0174532925199433 with 0.0157079632679489"}},
      {"Paris in grads, the same meridian",
       4807,
       {std::nullopt, std::nullopt, 2.33722917, kGrad},
       {}},
      {"Paris in degrees: the same meridian in another unit",
       4807,
       {std::nullopt, std::nullopt, 2.103506253, kDegree},
       {"the catalogue's GEOGCS \"GCS NTF Paris\" replaced the file's angular unit "
        "0.0174532925199433 with 0.0157079632679489"}},
      {"nothing written", 4035, {}, {}},
      {"a prime meridian with no unit: the catalogue's unit reads it",
       4326,
       {std::nullopt, std::nullopt, 2.33722917, std::nullopt},
       {"the catalogue's GEOGCS \"GCS WGS 1984\" replaced the file's prime meridian 2.33722917 "
        "with 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GeoCoorSys geo;
    PrjBaseAPI::LoadGeoCoorSys(geo, static_cast<uint16_t>(c.loaded));
    // If another system were loaded, the warnings would speak of the wrong values, so a mismatch
    // ends the whole test, later cases included.
    ASSERT_EQ(geo.getCoorSysType(), c.loaded);
    EXPECT_EQ(hostref::replacedValueWarnings(geo, c.written), c.warnings);
  }
}

}  // namespace
