// Names compared loosely: a name's key is equal to another's exactly when the two names are
// the same but for letter case and what is neither a letter nor a digit.
#include <gtest/gtest.h>

#include <string_view>

#include "rewrite/EsriNames.h"

namespace prjimport {
namespace {

TEST(EsriNames, KeysAreEqualExactlyWhenNamesAreLooselyEqual) {
  const std::string_view names[] = {"Transverse_Mercator",
                                    "transverse mercator",
                                    "TRANSVERSE-MERCATOR",
                                    "Transverse_Mercator_South_Orientated",
                                    "Lambert Conic Conformal (1SP)",
                                    "Lambert_Conformal_Conic_1SP",
                                    "lambert_conic_conformal_1sp",
                                    "Mercator (variant A)",
                                    "Mercator_variant_A",
                                    "Mercator",
                                    "",
                                    "__",
                                    "\xe9t\xe9",
                                    "t",
                                    "Gauss-Kruger",
                                    "GaussKruger"};
  for (const std::string_view a : names)
    for (const std::string_view b : names)
      EXPECT_EQ(looseKey(a) == looseKey(b), looselyEqual(a, b)) << a << " | " << b;
  EXPECT_EQ(looseKey("Lambert Conic Conformal (1SP)"), "lambertconicconformal1sp");
}

// Tables are looked up by the hash of a name's key: names that are looselyEqual must hash
// alike, or a lookup would miss a row it should find.
TEST(EsriNames, NamesLooselyEqualHashAlike) {
  const std::string_view names[] = {"Transverse_Mercator",
                                    "transverse mercator",
                                    "TRANSVERSE-MERCATOR",
                                    " Transverse__Mercator ",
                                    "Transverse_Mercator_South_Orientated",
                                    "False_Easting",
                                    "false easting",
                                    "False_Northing",
                                    "Mercator (variant A)",
                                    "Mercator_variant_A",
                                    "",
                                    "__",
                                    "\xe9t\xe9",
                                    "t"};
  for (const std::string_view a : names)
    for (const std::string_view b : names) {
      if (looselyEqual(a, b)) {
        EXPECT_EQ(looseHash(a), looseHash(b)) << a << " | " << b;
      } else {
        // The hash tells these names apart, so a lookup compares names of one key only.
        EXPECT_NE(looseHash(a), looseHash(b)) << a << " | " << b;
      }
    }
}

TEST(EsriNames, MethodsAreFoundByTheirNameInAnyForm) {
  for (const EsriMethod& method : esriMethodTable()) {
    const EsriMethod* found = esriMethodFor(method.written);
    ASSERT_NE(found, nullptr) << method.written;
    // The first row of the same name, as every later row of it is a repeat.
    EXPECT_TRUE(looselyEqual(found->written, method.written)) << method.written;
  }
  ASSERT_NE(esriMethodFor("lambert conformal conic 1SP"), nullptr);
  EXPECT_EQ(esriMethodFor("lambert conformal conic 1SP")->esri, "Lambert_Conformal_Conic");
  EXPECT_EQ(esriMethodFor("Hotine_Oblique_Mercator"), nullptr);
}

}  // namespace
}  // namespace prjimport
