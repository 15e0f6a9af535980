// PROJCS roots: the worked example, the parameter phase's order and defaults, repeated and
// nested children, and every failure path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Conversions.h"
#include "Printers.h"
#include "SampleWkt.h"
#include "ScopedCatalogue.h"

namespace {

using testsupport::convertText;
using testsupport::ScopedCatalogue;

const std::string& kGeogcs = testsupport::kWgs84Geogcs;

// The opening is 11 characters long, so the children start at column 12. The closing bracket is
// added here, so they are passed without a leading comma or a final one.
std::string projcs(const std::string& children) { return "PROJCS[\"P\"," + children + "]"; }

// The worked example's record for type 0, and records whose names test the defaults.
std::string workedCatalogue() {
  std::string text = ScopedCatalogue::testCatalogueText();
  const std::string type0 = "projection\t0\tFalse_Easting";
  // Replaces the record from its start up to, not including, its newline. If the test catalogue no
  // longer held this prefix, find would give npos and replace would throw std::out_of_range, so a
  // changed catalogue cannot slip by unnoticed. The new order B, Scale_Factor, A, C is the order
  // of every four-value vector expected below.
  text.replace(text.find(type0), text.find('\n', text.find(type0)) - text.find(type0),
               "projection\t0\tB\tScale_Factor\tA\tC");
  // The test catalogue's type-0 systems no longer fit the record; drop them.
  while (text.find("projected\t") != std::string::npos) {
    const std::size_t at = text.find("projected\t");
    // The count takes in the newline. On a last line without one, find gives npos, npos + 1 wraps
    // to 0, and 0 - at is a huge count that erase cuts to the end of the text, so the loop still
    // ends.
    text.erase(at, text.find('\n', at) + 1 - at);
  }
  // The text must end in a newline here, or the first record would join the line before it. The
  // second name of type 16 only begins like the scale factor's, which shows whether the default of
  // 1.0 asks for the whole name.
  return text + "projection\t16\tSCALE_FACTOR\tscale_factor_2\n" +
         "projection\t25\tP1\tP2\tP3\tP4\tP5\tP6\tP7\tP8\n";
}

class ProjectedReader : public ::testing::Test {
 protected:
  // No test refers to this member; its lifetime is what counts. GoogleTest builds a new fixture
  // for each TEST_F, so the catalogue exists before the body runs and is gone after it.
  ScopedCatalogue catalogue_{workedCatalogue()};
};

// The worked example, with z at its neutral value: a parameter the record lacks is dropped
// only when dropping it loses nothing (UnheldParameters shows the other values).
TEST_F(ProjectedReader, WorkedExample) {
  // PARAMETER values are placed by the record's names, not by their order in the text: B gives
  // -22.25, Scale_Factor is not written and gets 1.0, A gives 11.5, C is not written and gets 0.0.
  // Z has no place in the record.
  const auto r =
      convertText(projcs(kGeogcs + ",PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"A\",11.5],"
                                   "PARAMETER[\"B\",-22.25],PARAMETER[\"Z\",0.0],"
                                   "UNIT[\"Meter\",1.0]"));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.prj.getProjectionName(), "P");
  EXPECT_EQ(r.prj.getProjectionType(), 0);
  EXPECT_EQ(r.prj.getUnitName(), "Meter");
  EXPECT_EQ(r.prj.getUnit(), 1.0);
  EXPECT_EQ(r.prj.getParameters(), (std::vector<double>{-22.25, 1.0, 11.5, 0.0}));
  // The code stays -1 because the catalogue built above has no projected systems left to match.
  EXPECT_EQ(r.prj.getTavrixCode(), -1);
  EXPECT_EQ(r.geo.getCoorSysType(), 4326);
  EXPECT_EQ(r.geo.getGeoCoorSysName(), "GCS WGS 1984");
}

TEST_F(ProjectedReader, ParameterPhaseOrderAndDefaults) {
  const std::string tm = ",PROJECTION[\"Transverse_Mercator\"]";
  const std::string unit = ",UNIT[\"Meter\",1.0]";
  struct Case {
    const char* what;
    std::string children;
    std::vector<double> parameters;
    double unit;
  };
  // Each vector is in the record's order B, Scale_Factor, A, C. With "a" = 1 before "A" = 2, the
  // third place holds 1.0. With A = 7.5 and then B = x and a unit of y, the 7.5 is carried into
  // both, giving {7.5, 1.0, 7.5, 0.0} and a unit of 7.5. Where PROJECTION comes twice, four values
  // show that the type-0 record was used, as Mercator's record has only two names.
  const Case cases[] = {
      {"children in any order, UNIT before GEOGCS",
       "UNIT[\"Foot\",0.3048],PARAMETER[\"C\",3]," + kGeogcs + tm,
       {0.0, 1.0, 0.0, 3.0},
       0.3048},
      {"names compared ignoring case; the first of two equal names wins",
       kGeogcs + tm + ",PARAMETER[\"a\",1],PARAMETER[\"A\",2],PARAMETER[\"scale_factor\",0.5]" +
           unit,
       {0.0, 0.5, 1.0, 0.0},
       1.0},
      {"a later UNIT and PROJECTION are stored again",
       kGeogcs + ",PROJECTION[\"Mercator\"],UNIT[\"Foot\",0.3048]" + tm + unit,
       {0.0, 1.0, 0.0, 0.0},
       1.0},
      {"a value that is no number takes the reader call's previous number",
       kGeogcs + tm + ",PARAMETER[\"A\",7.5],PARAMETER[\"B\",x],UNIT[\"Meter\",y]",
       {7.5, 1.0, 7.5, 0.0},
       7.5},
      {"a unit exactly at the threshold passes",
       kGeogcs + tm + ",UNIT[\"Tiny\",1e-10]",
       {0.0, 1.0, 0.0, 0.0},
       1e-10},
      {"a projection name outside the table keeps the type set before",
       kGeogcs + tm + ",PROJECTION[\"Hotine_Oblique_Mercator\"]" + unit,
       {0.0, 1.0, 0.0, 0.0},
       1.0},
      {"an AUTHORITY inside PARAMETER no longer hides the siblings after it",
       kGeogcs + tm + ",PARAMETER[\"A\",1,AUTHORITY[\"EPSG\",\"8801\"]],PARAMETER[\"B\",2]" + unit,
       {2.0, 1.0, 1.0, 0.0},
       1.0},
      {"nested elements inside PROJECTION and UNIT are passed",
       kGeogcs + ",PROJECTION[\"Transverse_Mercator\",AUTHORITY[\"E\",\"9807\"]],"
                 "UNIT[\"Meter\",1.0,AUTHORITY[\"EPSG\",X[\"9001\"]]],PARAMETER[\"C\",4]",
       {0.0, 1.0, 0.0, 4.0},
       1.0},
      {"a last UNIT holding an AUTHORITY converts as before",
       kGeogcs + tm + ",PARAMETER[\"A\",1],UNIT[\"Meter\",1.0,AUTHORITY[\"EPSG\",\"9001\"]]",
       {0.0, 1.0, 1.0, 0.0},
       1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = convertText(projcs(c.children));
    // A failed ASSERT returns from the test, so the cases after it are not run; the EXPECT lines
    // below let the loop go on.
    ASSERT_TRUE(r.ok) << c.what;
    EXPECT_EQ(r.prj.getParameters(), c.parameters) << c.what;
    // The comparison is exact, with no tolerance: 0.3048 and 1e-10 must be read as the very
    // doubles the compiler makes of the same literals.
    EXPECT_EQ(r.prj.getUnit(), c.unit) << c.what;
  }
}

TEST_F(ProjectedReader, ScaleFactorDefaultIgnoresCase) {
  const auto r = convertText(projcs(kGeogcs + ",PROJECTION[\"Mercator\"],UNIT[\"Meter\",1]"));
  ASSERT_TRUE(r.ok);
  // No PARAMETER is written, so both values are defaults: SCALE_FACTOR gets 1.0 although its case
  // differs from the usual spelling, and scale_factor_2 gets 0.0 because its name is longer.
  EXPECT_EQ(r.prj.getParameters(), (std::vector<double>{1.0, 0.0}));
}

TEST_F(ProjectedReader, KeepsParametersBeyondTheEighth) {
  // Eight parameters the record lacks, at their neutral value, fill the first places.
  std::string children = kGeogcs + ",PROJECTION[\"Stereographic\"]";
  for (int i = 1; i <= 8; ++i) children += ",PARAMETER[\"Q" + std::to_string(i) + "\",0]";
  // P8 = 88 is the ninth PARAMETER, P1 = 11 the tenth and the second P8 the eleventh. A reader
  // that kept only eight would lose them all, and one that let the last of equal names win would
  // store 99.
  children += ",PARAMETER[\"P8\",88],PARAMETER[\"P1\",11],PARAMETER[\"P8\",99],UNIT[\"Meter\",1]";
  const auto r = convertText(projcs(children));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.prj.getParameters(), (std::vector<double>{11, 0, 0, 0, 0, 0, 0, 88}));
}

TEST_F(ProjectedReader, FirstOfEqualNamesWinsIgnoringCaseAmongManyParameters) {
  // Forty parameters the record lacks, at their neutral value; a later "q3" repeats one of
  // them with another value, and the first of the name wins there too.
  std::string children = kGeogcs + ",PROJECTION[\"Stereographic\"]";
  for (int i = 1; i <= 40; ++i) children += ",PARAMETER[\"Q" + std::to_string(i) + "\",0]";
  // If the later q3 counted, its 5 would not be neutral and could not be dropped, so r.ok also
  // shows that the first Q3, with its 0, won. The names p8 and p2 stand in lower case before their
  // upper-case repeats, so 88 and 22 must win over 99 and -1.
  children += ",PARAMETER[\"p8\",88],PARAMETER[\"q3\",5],PARAMETER[\"P8\",99],PARAMETER[\"p2\",22]";
  children += ",PARAMETER[\"P2\",-1],UNIT[\"Meter\",1]";
  const auto r = convertText(projcs(children));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.prj.getParameters(), (std::vector<double>{0, 22, 0, 0, 0, 0, 0, 88}));
}

TEST_F(ProjectedReader, FailuresLeaveBothObjectsReset) {
  // Both pieces start with a comma so that a case can append them after the GEOGCS or leave one
  // out; a case that opens with PROJECTION or UNIT has to write it without the comma.
  const std::string tm = ",PROJECTION[\"Transverse_Mercator\"]";
  const std::string unit = ",UNIT[\"Meter\",1.0]";
  struct Case {
    const char* what;
    std::string text;
  };
  // Each text lacks or spoils one thing. The threshold is met from below with 9.9e-11, while 1e-10
  // passes in the test above. Krovak comes with no earlier PROJECTION, so there is no type to
  // keep, unlike the Hotine case above that converts. A UNIT of x after a whole GEOGCS must not
  // take over that GEOGCS's 0.0174532925199433, which would be above the threshold and pass.
  const Case cases[] = {
      {"no child at all", "PROJCS[\"P\"]"},
      {"no UNIT: the reset unit is below the threshold", projcs(kGeogcs + tm)},
      {"a unit below the threshold", projcs(kGeogcs + tm + ",UNIT[\"Tiny\",9.9e-11]")},
      {"a unit that is not a number", projcs(kGeogcs + tm + ",UNIT[\"Meter\",nan]")},
      {"a first UNIT that is no number gets 0.0", projcs("UNIT[\"Meter\",x]," + kGeogcs + tm)},
      {"GEOGCS numbers never count for the projected reader",
       projcs(kGeogcs + tm + ",UNIT[\"Meter\",x]")},
      {"no GEOGCS", projcs("PROJECTION[\"Transverse_Mercator\"]" + unit)},
      {"no PROJECTION: no record for the reset type", projcs(kGeogcs + unit)},
      {"a projection name outside the table", projcs(kGeogcs + ",PROJECTION[\"Krovak\"]" + unit)},
      {"a type the catalogue has no record of", projcs(kGeogcs + ",PROJECTION[\"Albers\"]" + unit)},
      {"an element without a handler", projcs(kGeogcs + tm + unit + ",AUTHORITY[\"EPSG\",\"1\"]")},
      {"a nested GEOGCS that fails", projcs("GEOGCS[\"GCS_Mine\",UNIT[\"Degree\",1]]" + tm + unit)},
      {"the text ends after a PARAMETER's comma",
       "PROJCS[\"P\"," + kGeogcs + tm + ",PARAMETER[\"A\","},
      {"a comma in the PROJCS name", "PROJCS[\"P,Q\"," + kGeogcs + tm + unit + "]"},
      {"a space between a GEOGCS found whole and its last child's bracket",
       projcs("GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
              "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433] ]" +
              tm + unit)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::expectRejected(c.text, c.what);
  }
}

TEST(ProjectedReaderCatalogue, EsriFileIdentifiesItsCatalogueSystem) {
  // A plain TEST with its own unedited catalogue, because the fixture's has neither the usual
  // type-0 record nor any projected system to identify. The object must stay alive until the
  // conversion is done.
  ScopedCatalogue catalogue(ScopedCatalogue::testCatalogueText());
  const auto r = convertText(
      "PROJCS[\"NAD_1983_UTM_Zone_11N\",GEOGCS[\"GCS_North_American_1983\","
      "DATUM[\"D_North_American_1983\",SPHEROID[\"GRS_1980\",6378137.0,298.257222101]],"
      "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]],"
      "PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"False_Easting\",500000.0],"
      "PARAMETER[\"False_Northing\",0.0],PARAMETER[\"Central_Meridian\",-117.0],"
      "PARAMETER[\"Scale_Factor\",0.9996],PARAMETER[\"Latitude_Of_Origin\",0.0],"
      "UNIT[\"Meter\",1.0]]");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.prj.getTavrixCode(), 26911);
  EXPECT_EQ(r.prj.getParameters(), (std::vector<double>{500000, 0, -117, 0.9996, 0}));
}

}  // namespace
