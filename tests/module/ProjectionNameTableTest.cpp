/*
 * Checks the fixed table that links projection names to type codes, through three static calls of
 * ArcPrjConvertor: the raw rows, the name for a code and the code for a name. Several names can
 * share a code, so the way from code to name depends on the row order, which the first test pins
 * down. No catalogue is set up, since the table does not come from one.
 */
#include <gtest/gtest.h>

#include "ArcPrjConvertor.h"

namespace {

TEST(ProjectionNameTable, HasTheTwentyFourRowsInOrder) {
  int rows = 0;
  const tagNameCode* table = ArcPrjConvertor::GetNameTable(rows);
  // ASSERT, because the lines below index up to row 23 and must not run on a shorter table.
  ASSERT_EQ(rows, 24);
  EXPECT_STREQ(table[0].name, "Albers");
  EXPECT_EQ(table[7].code, 0);
  EXPECT_STREQ(table[22].name, "Transverse_Mercator");
  EXPECT_STREQ(table[23].name, "Van_der_Grinten_I");
  EXPECT_EQ(table[23].code, 10);
}

TEST(ProjectionNameTable, NameOfCodeTakesTheFirstRow) {
  struct Case {
    int32_t code;
    const char* name;
  };
  // Code 0 belongs to Transverse_Mercator in row 22 as well, but Gauss_Kruger stands earlier. A
  // code without a row gives an empty name, whether it lies between used codes, like 7, or outside
  // them, like 26.
  const Case cases[] = {{0, "Gauss_Kruger"},
                        {21, "Stereographic_North_Pole"},
                        {1, "Albers"},
                        {25, "Stereographic"},
                        {10, "Van_der_Grinten_I"},
                        {7, ""},
                        {12, ""},
                        {13, ""},
                        {19, ""},
                        {-1, ""},
                        {26, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(ArcPrjConvertor::GetNameCode(c.code), c.name);
  }
}

TEST(ProjectionNameTable, CodeOfNameComparesWholeNamesIgnoringCase) {
  struct Case {
    const char* name;
    bool found;
    int32_t code;
  };
  const Case cases[] = {{"transverse_mercator", true, 0},
                        {"TRANSVERSE_MERCATOR", true, 0},
                        {"Transverse Mercator", false, -5},
                        {"Stereographic", true, 25},
                        {"Stereographic_North_Pole", true, 21},
                        {"Stereographic_North", false, -5},
                        {"Mercator", true, 16},
                        {"Mercator_Auxiliary_Sphere", false, -5},
                        {"", false, -5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set anew for each name to a value outside the table, so that a failed search can be seen to
    // leave the caller's code untouched.
    int32_t code = -5;
    EXPECT_EQ(ArcPrjConvertor::GetCodeOfName(c.name, code), c.found) << c.name;
    EXPECT_EQ(code, c.code) << c.name;
  }
}

}  // namespace
