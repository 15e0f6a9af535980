// Comparing ignoring ASCII case: only ASCII letters match across case, lengths must agree, and
// a NUL byte is a byte like any other.
#include "prjcommon/AsciiCase.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

TEST(AsciiCase, OnlyLettersMatchAcrossCase) {
  struct Case {
    std::string a;
    std::string b;
    bool equal;
  };
  const Case cases[] = {
      {"PARAMETER", "PARAMETER", true},
      {"parameter", "PARAMETER", true},
      {"Transverse_Mercator", "transverse_mercator", true},
      {"", "", true},
      {"", "x", false},
      {"x", "", false},
      {"UNIT", "UNITS", false},
      {"UNITS", "UNIT", false},
      {std::string("UN\0T", 4), "UN", false},  // a NUL ends nothing
      {std::string("UN\0", 3), "UN", false},
      {std::string("un\0T", 4), std::string("UN\0t", 4), true},
      {"@[`{", "`{@[", false},  // neighbours of the letters are not letters
      {"\xC4", "\xE4", false},  // nor are bytes above ASCII
      {"Mercator", "Mercatos", false},
      {"mERCATOR", "Mercator", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a);
    EXPECT_EQ(prjcommon::asciiEqualIgnoringCase(c.a, c.b), c.equal);
    EXPECT_EQ(prjcommon::asciiEqualIgnoringCase(c.b, c.a), c.equal);
    EXPECT_EQ(prjcommon::asciiLowered(c.a) == prjcommon::asciiLowered(c.b), c.equal);
  }
  static_assert(prjcommon::asciiEqualIgnoringCase("Datum", "DATUM"));
}

}  // namespace
