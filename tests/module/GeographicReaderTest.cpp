// GEOGCS roots against the small test catalogue: every catalogue branch of the reader,
// its failures and the bracket and spacing rules that decide success.
#include <gtest/gtest.h>

#include <string>

#include "Conversions.h"
#include "Printers.h"
#include "ScopedCatalogue.h"

namespace {

using testsupport::convertText;
using testsupport::ScopedCatalogue;

// gtest builds a new fixture object for each test, so each one gets its own ScopedCatalogue, in
// place before the body runs.
class GeographicReader : public ::testing::Test {
 protected:
  ScopedCatalogue catalogue_{ScopedCatalogue::testCatalogueText()};
};

// What one successful conversion must leave behind. The last field is read from the projected
// object, the others from the geographic one, and the two codes may differ: a system named
// GCS_Mine on a catalogue datum has coorSysType 999 but code 4326. Rows fill the fields by
// position, so swapping two neighbours of one type still compiles.
struct Expected {
  const char* name;
  int32_t coorSysType;
  const char* datumName;
  const char* spheroidName;
  int32_t spheroidType;
  double axis;
  double inverseFlattening;
  const char* primeMeridianName;
  double primeMeridian;
  const char* unitName;
  double unit;
  int32_t code;
};

// Doubles are compared exactly, so a number from the file or the catalogue must arrive unrounded.
// The checks are EXPECTs, which lets one run show each field that differs, and the row's text is
// added to tell rows apart.
void expectFields(const testsupport::Converted& r, const Expected& e, const std::string& what) {
  EXPECT_EQ(r.geo.getGeoCoorSysName(), e.name) << what;
  EXPECT_EQ(r.geo.getCoorSysType(), e.coorSysType) << what;
  EXPECT_EQ(r.geo.getDatumName(), e.datumName) << what;
  EXPECT_EQ(r.geo.getSpheroidName(), e.spheroidName) << what;
  EXPECT_EQ(r.geo.getSpheroidType(), e.spheroidType) << what;
  EXPECT_EQ(r.geo.getEquatorialRadius(), e.axis) << what;
  EXPECT_EQ(r.geo.getReverseFlattening(), e.inverseFlattening) << what;
  EXPECT_EQ(r.geo.getPrimeMeridianName(), e.primeMeridianName) << what;
  EXPECT_EQ(r.geo.getPrimeMeridian(), e.primeMeridian) << what;
  EXPECT_EQ(r.geo.getUnitAngleName(), e.unitName) << what;
  EXPECT_EQ(r.geo.getUnitAngle(), e.unit) << what;
  EXPECT_EQ(r.prj.getTavrixCode(), e.code) << what;
}

TEST_F(GeographicReader, CatalogueBranches) {
  const double degree = 0.0174532925199433;
  struct Case {
    const char* what;
    std::string text;
    Expected expected;
  };
  // Names are tried from the whole system down to its parts. A system matches without its first
  // word, so Anything_North_American_1983 finds GCS North American 1983, and its UNIT of 0 does no
  // harm because it is not read. Failing that, the datum and then the spheroid are looked up, and
  // the file's numbers count only if neither is found. A spheroid name gets the prefix "S " and
  // loses its underscores: Sample_1900 becomes S Sample1900. With PRIMEM abc, the last number
  // read, the inverse flattening 300.0, becomes the prime meridian.
  const Case cases[] = {
      {"whole system by name: its children are never read, a UNIT of 0 included",
       "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_Other\",SPHEROID[\"Other\",1.0,2.0]],"
       "PRIMEM[\"Paris\",2.3],UNIT[\"Grad\",0.0]]",
       {"GCS WGS 1984", 4326, "D WGS 1984", "S WGS1984", 7030, 6378137.0, 298.257223563,
        "Greenwich", 0.0, "Degree", degree, 4326}},
      {"whole system: the first word of both names is dropped",
       "GEOGCS[\"Anything_North_American_1983\",UNIT[\"Degree\",0]]",
       {"GCS North American 1983", 4269, "D North American 1983", "S GRS1980", 7019, 6378137.0,
        298.257222101, "Greenwich", 0.0, "Degree", degree, 4269}},
      {"worked example: datum and spheroid from the file's numbers",
       "GEOGCS[\"GCS_Sample\",DATUM[\"D_Sample\",SPHEROID[\"Sample_1900\",6378206.4,294.9786982]],"
       "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]",
       {"GCS_Sample", 999, "D_Sample", "S Sample1900", 999, 6378206.4, 294.9786982, "Greenwich",
        0.0, "Degree", degree, -1}},
      {"catalogue datum with its spheroid; the system is then found by datum",
       "GEOGCS[\"GCS_Mine\",DATUM[\"D_WGS_1984\",SPHEROID[\"Ignored\",1.0,2.0]],"
       "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]",
       {"GCS_Mine", 999, "D WGS 1984", "S WGS1984", 7030, 6378137.0, 298.257223563, "Greenwich",
        0.0, "Degree", degree, 4326}},
      {"spheroid found by its S name: the file's numbers are not read",
       "GEOGCS[\"GCS_Mine\",DATUM[\"D_Mine\",SPHEROID[\"GRS_1980\",1.0,2.0]],"
       "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]",
       {"GCS_Mine", 999, "D_Mine", "S GRS1980", 7019, 6378137.0, 298.257222101, "Greenwich", 0.0,
        "Degree", degree, -1}},
      {"underscores around a spheroid name and children in another order",
       "GEOGCS[\"GCS_Mine\",UNIT[\"Degree\",0.0174532925199433],PRIMEM[\"Greenwich\",0.0],"
       "DATUM[\"D_Mine\",SPHEROID[\"_X_\",6378000.0,300.0]]]",
       {"GCS_Mine", 999, "D_Mine", "S X", 999, 6378000.0, 300.0, "Greenwich", 0.0, "Degree", degree,
        -1}},
      {"a spheroid name of underscores only is the bare prefix",
       "GEOGCS[\"GCS_Mine\",DATUM[\"D_Mine\",SPHEROID[\"___\",6378000.0,300.0]],"
       "UNIT[\"Degree\",0.0174532925199433]]",
       {"GCS_Mine", 999, "D_Mine", "S ", 999, 6378000.0, 300.0, "", 0.0, "Degree", degree, -1}},
      {"a number field that is no number takes the previous number of the call",
       "GEOGCS[\"GCS_Mine\",DATUM[\"D_Mine\",SPHEROID[\"S1\",6378000.0,300.0]],"
       "PRIMEM[\"Greenwich\",abc],UNIT[\"Degree\",0.0174532925199433]]",
       {"GCS_Mine", 999, "D_Mine", "S S1", 999, 6378000.0, 300.0, "Greenwich", 300.0, "Degree",
        degree, -1}},
      {"a space between the SPHEROID's and DATUM's brackets, both from the file",
       "GEOGCS[\"GCS_Mine\",DATUM[\"D_Mine\",SPHEROID[\"S1\",6378000.0,300.0] ],"
       "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]",
       {"GCS_Mine", 999, "D_Mine", "S S1", 999, 6378000.0, 300.0, "Greenwich", 0.0, "Degree",
        degree, -1}},
      {"a space between the SPHEROID's and DATUM's brackets after a catalogue datum",
       "GEOGCS[\"GCS_Mine\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563] ],"
       "PRIMEM[\"Paris\",2.33722917],UNIT[\"Degree\",0.0174532925199433]]",
       {"GCS_Mine", 999, "D WGS 1984", "S WGS1984", 7030, 6378137.0, 298.257223563, "Paris",
        2.33722917, "Degree", degree, -1}},
      {"space indentation over several lines",
       "GEOGCS[\"GCS_Mine\",\n  DATUM[\"D_Mine\",\n    SPHEROID[\"S1\",6378000.0,300.0]],\n"
       "  PRIMEM[\"Greenwich\",0.0],\n  UNIT[\"Degree\",0.0174532925199433]]\n",
       {"GCS_Mine", 999, "D_Mine", "S S1", 999, 6378000.0, 300.0, "Greenwich", 0.0, "Degree",
        degree, -1}},
      {"tab indentation of a system found whole is never read",
       "GEOGCS[\"GCS_WGS_1984\",\n\tDATUM[\"D_WGS_1984\",\n\t\tSPHEROID[\"WGS_1984\",1,2]],\n"
       "\tUNIT[\"Degree\",0.0174532925199433]]",
       {"GCS WGS 1984", 4326, "D WGS 1984", "S WGS1984", 7030, 6378137.0, 298.257223563,
        "Greenwich", 0.0, "Degree", degree, 4326}},
      {"a unit exactly at the threshold passes",
       "GEOGCS[\"GCS_Mine\",DATUM[\"D_Mine\",SPHEROID[\"S1\",6378000.0,300.0]],"
       "UNIT[\"Tiny\",1e-10]]",
       {"GCS_Mine", 999, "D_Mine", "S S1", 999, 6378000.0, 300.0, "", 0.0, "Tiny", 1e-10, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = convertText(c.text);
    // EXPECT rather than ASSERT: a row that fails still has its fields compared, and the rows
    // after it still run.
    EXPECT_TRUE(r.ok) << c.what;
    expectFields(r, c.expected, c.what);
  }
}

TEST_F(GeographicReader, FailuresLeaveBothObjectsReset) {
  // With a name in front, this datum and the unit below make a GEOGCS that converts even without a
  // PRIMEM, as the threshold row of the test above shows. The rows that leave out one of them
  // therefore show that each is required.
  const std::string datum = "DATUM[\"D_Mine\",SPHEROID[\"S1\",6378000.0,300.0]]";
  const std::string unit = "UNIT[\"Degree\",0.0174532925199433]";
  struct Case {
    const char* what;
    std::string text;
  };
  // Success needs a unit of at least 1e-10 and a defined spheroid type. The unit 9.9999999999e-11
  // lies just below that limit, and a missing UNIT leaves the reset value, which is below it too.
  // The nan row guards the form of the check: comparisons with NaN are false, so a plain "less
  // than the limit" test would let it pass. Tabs fail here because the children are read; in a
  // system found whole they do no harm. After a catalogue datum without a spheroid, the SPHEROID
  // must follow the DATUM, not stand inside it.
  const Case cases[] = {
      {"an element without a handler", "GEOGCS[\"GCS_Mine\"," + datum + ",AUTHORITY[\"E\",\"1\"]]"},
      {"a keyword with a space before its bracket",
       "GEOGCS[\"GCS_Mine\"," + datum + ",UNIT [\"D\",1]]"},
      {"DATUM whose first child is not SPHEROID",
       "GEOGCS[\"GCS_Mine\",DATUM[\"D_Mine\",TOWGS84[0,0,0]]," + unit + "]"},
      {"the text ends right after a comma", "GEOGCS[\"GCS_Mine\"," + datum + ",UNIT[\"Degree\","},
      {"a unit below the threshold",
       "GEOGCS[\"GCS_Mine\"," + datum + ",UNIT[\"Tiny\",9.9999999999e-11]]"},
      {"no UNIT: the reset unit is below the threshold", "GEOGCS[\"GCS_Mine\"," + datum + "]"},
      {"a unit that is not a number", "GEOGCS[\"GCS_Mine\"," + datum + ",UNIT[\"Degree\",nan]]"},
      {"no DATUM: the spheroid type stays undefined", "GEOGCS[\"GCS_Mine\"," + unit + "]"},
      {"tab indentation read element by element",
       "GEOGCS[\"GCS_Mine\",\n\t" + datum + ",\n\t" + unit + "]"},
      {"a catalogue datum without a spheroid, and no SPHEROID follows",
       "GEOGCS[\"GCS_Mine\",DATUM[\"D_Bare\"]," + unit + "]"},
      {"a catalogue datum without a spheroid: SPHEROID is looked for after the DATUM",
       "GEOGCS[\"GCS_Mine\",DATUM[\"d_bare\",SPHEROID[\"Bare_Sphere\",6371000.0,0.0]],"
       "PRIMEM[\"Greenwich\",0.0]," +
           unit + "]"},
      {"a file cut off inside a UNIT", "GEOGCS[\"GCS_Mine\"," + datum + ",UNIT["},
      {"an empty GEOGCS", "GEOGCS[\"GCS_Mine\"]"},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message, since the checks themselves are made inside the helper.
    SCOPED_TRACE(c.what);
    testsupport::expectRejected(c.text, c.what);
  }
}

}  // namespace
