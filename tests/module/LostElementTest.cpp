// Elements the readers pass over without reading them: an AXIS, or a UNIT of the value of
// the element that holds it, changes what the file's system is, so passing it would give
// another system reported as the file's. Such a file fails at the nested keyword, whether
// the readers pass it in a GEOGCS found whole in the catalogue or in an element they read;
// AUTHORITY, TOWGS84 and other nested elements are passed as before.
#include <gtest/gtest.h>

#include <string>

#include "Conversions.h"
#include "Printers.h"
#include "SampleWkt.h"
#include "ScopedCatalogue.h"

namespace {

using testsupport::convertText;
using testsupport::reportText;
using testsupport::ScopedCatalogue;

// GCS_WGS_1984 is found whole in the test catalogue; GCS_Mine is read element by element.
const std::string kDatum = "DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]]";
const std::string kGreenwich = "PRIMEM[\"Greenwich\",0.0]";
const std::string kDegree = "UNIT[\"Degree\",0.0174532925199433]";
// Names that the readers do not find in the catalogue, so 6378000.0 and 300.0 are taken from the
// text; kDatum names catalogue records instead.
const std::string kMineDatum = "DATUM[\"D_Mine\",SPHEROID[\"Mine\",6378000.0,300.0]]";
// Ends with the linear UNIT, so it can serve as everything that follows the GEOGCS in a PROJCS.
const std::string kTransverseMercator =
    "PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"False_Easting\",500000.0],"
    "PARAMETER[\"False_Northing\",0.0],PARAMETER[\"Central_Meridian\",9.0],"
    "PARAMETER[\"Scale_Factor\",0.9996],PARAMETER[\"Latitude_Of_Origin\",0.0],"
    "UNIT[\"Meter\",1.0]";

std::string wgs84(const std::string& children) {
  // The name alone settles that the catalogue record is used, so the children may vary from case
  // to case, and a nested AXIS or UNIT among them has to be noticed although their values are not
  // used.
  return "GEOGCS[\"GCS_WGS_1984\"," + children + "]";
}
// Here the children do supply the system, so a nested keyword is met while the element that holds
// it is being read.
std::string mine(const std::string& children) { return "GEOGCS[\"GCS_Mine\"," + children + "]"; }
// The GEOGCS goes first, so a UNIT inside it comes before those of the projection's children when
// a case counts occurrences.
std::string projcs(const std::string& geogcs, const std::string& children) {
  return "PROJCS[\"P\"," + geogcs + "," + children + "]";
}

// The axis reason and the unit reason, as a holder written "KEYWORD \"name\"" gives them.
std::string axisReason(const std::string& holder) {
  // Tests compare the whole sentence, so holder must carry the keyword and the quoted name exactly
  // as the failure gives them.
  return holder +
         " holds an AXIS, and the host's system has no axis order or direction: the file's "
         "axes would be lost";
}
std::string unitReason(const std::string& holder, const std::string& unit = "UNIT") {
  // The unit argument is the keyword found in the file, LENGTHUNIT in the spheroid cases. A
  // spheroid is named as a holder in two ways: SPHEROID "WGS_1984" when its GEOGCS was found
  // whole, and a plain "the SPHEROID" when its DATUM is read element by element.
  return holder + " gives its value in a " + unit +
         " of its own, which the host's system cannot hold: the value would be read in "
         "another unit";
}

// Which path a text takes depends on what the catalogue holds. Without GCS_WGS_1984 in it, the
// wgs84 texts would be read element by element, and the passing over of a GEOGCS found whole would
// go untested.
class LostElements : public ::testing::Test {
 protected:
  ScopedCatalogue catalogue_{ScopedCatalogue::testCatalogueText()};
};

// A text that must be refused, with the place and wording of its failure. The search for at keeps
// letter case, hence "axis" in the small-letter case. nth skips the keyword where it is allowed:
// in the linear unit case the GEOGCS's UNIT is 1, Meter's is 2 and the nested Foot's is 3.
struct Refused {
  const char* what;
  std::string text;
  const char* at;  // the nested keyword, as written: the failure's column is its first
  int nth;         // which occurrence of at, from 1
  std::string reason;
};

TEST_F(LostElements, AnAxisOrAUnitOfAValueFailsTheReadAtItsKeyword) {
  const std::string southAxis = "AXIS[\"Lat\",SOUTH]";
  // Two groups are easy to drop by mistake. East and north axes are refused just like a south one,
  // because the host's system holds no axis at all. A catalogue spheroid's LENGTHUNIT is refused
  // although the 6378.137 beside it is not read, so the check cannot depend on the number being
  // used.
  const Refused cases[] = {
      {"an AXIS in a GEOGCS found whole",
       wgs84(kDatum + "," + kGreenwich + "," + kDegree + "," + southAxis), "AXIS", 1,
       axisReason("GEOGCS \"GCS_WGS_1984\"")},
      {"east and north axes in a GEOGCS found whole, as GeoTools writes them",
       wgs84(kDatum + "," + kGreenwich + "," + kDegree +
             ",AXIS[\"Geodetic longitude\",EAST],AXIS[\"Geodetic latitude\",NORTH]"),
       "AXIS", 1, axisReason("GEOGCS \"GCS_WGS_1984\"")},
      {"an axis written in small letters",
       wgs84(kDatum + "," + kGreenwich + "," + kDegree + ", axis[\"Lat\",south]"), "axis", 1,
       axisReason("GEOGCS \"GCS_WGS_1984\"")},
      {"an AXIS after a child holding an AUTHORITY, in a GEOGCS found whole",
       wgs84(kDatum + ",PRIMEM[\"Greenwich\",0.0,AUTHORITY[\"EPSG\",\"8901\"]]," + kDegree + "," +
             southAxis),
       "AXIS", 1, axisReason("GEOGCS \"GCS_WGS_1984\"")},
      {"an AXIS in a GEOGCS found whole inside a PROJCS",
       projcs(wgs84(kDatum + "," + kGreenwich + "," + kDegree + "," + southAxis),
              kTransverseMercator),
       "AXIS", 1, axisReason("GEOGCS \"GCS_WGS_1984\"")},
      {"a UNIT of a prime meridian in a GEOGCS found whole",
       wgs84(kDatum + ",PRIMEM[\"Greenwich\",0.0,UNIT[\"grad\",0.015]]," + kDegree), "UNIT", 1,
       unitReason("PRIMEM \"Greenwich\"")},
      {"a unit of a spheroid's axis in a GEOGCS found whole",
       wgs84("DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378.137,298.257223563,"
             "LENGTHUNIT[\"km\",1000]]]," +
             kGreenwich + "," + kDegree),
       "LENGTHUNIT", 1, unitReason("SPHEROID \"WGS_1984\"", "LENGTHUNIT")},
      {"a UNIT of a parameter",
       projcs(testsupport::kWgs84Geogcs,
              "PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"False_Easting\",500000.0],"
              "PARAMETER[\"Central_Meridian\",10,UNIT[\"grad\",0.015707963267949]],"
              "PARAMETER[\"Scale_Factor\",0.9996],UNIT[\"Meter\",1.0]"),
       "UNIT", 2, unitReason("PARAMETER \"Central_Meridian\"")},
      {"a UNIT of a linear unit",
       projcs(testsupport::kWgs84Geogcs,
              "PROJECTION[\"Transverse_Mercator\"],UNIT[\"Meter\",1.0,UNIT[\"Foot\",0.3048]]"),
       "UNIT", 3, unitReason("UNIT \"Meter\"")},
      {"an AXIS in a PROJECTION",
       projcs(testsupport::kWgs84Geogcs,
              "PROJECTION[\"Transverse_Mercator\",AXIS[\"E\",WEST]],UNIT[\"Meter\",1.0]"),
       "AXIS", 1, axisReason("PROJECTION \"Transverse_Mercator\"")},
      {"a UNIT of a prime meridian read from the file",
       mine(kMineDatum + ",PRIMEM[\"Paris\",2.5969213,UNIT[\"grad\",0.015707963267949]]," +
            kDegree),
       "UNIT", 1, unitReason("PRIMEM \"Paris\"")},
      {"a UNIT of an angular unit read from the file",
       mine(kMineDatum + "," + kGreenwich + ",UNIT[\"Degree\",0.0174532925199433,UNIT[\"x\",2]]"),
       "UNIT", 2, unitReason("UNIT \"Degree\"")},
      {"a unit of a spheroid's axis read from the file",
       mine("DATUM[\"D_Mine\",SPHEROID[\"Mine\",6378.0,300.0,LENGTHUNIT[\"km\",1000]]]," + kDegree),
       "LENGTHUNIT", 1, unitReason("the SPHEROID", "LENGTHUNIT")},
      {"a unit of a catalogue spheroid, whose numbers are not read",
       mine("DATUM[\"D_Mine\",SPHEROID[\"WGS_1984\",6378.137,298.257223563,"
            "LENGTHUNIT[\"km\",1000]]]," +
            kDegree),
       "LENGTHUNIT", 1, unitReason("the SPHEROID", "LENGTHUNIT")},
      {"an AXIS in a DATUM after its SPHEROID",
       mine("DATUM[\"D_Mine\",SPHEROID[\"Mine\",6378000.0,300.0],AXIS[\"x\",SOUTH]]," + kDegree),
       "AXIS", 1, axisReason("DATUM \"D_Mine\"")},
      {"an AXIS in a catalogue DATUM",
       mine("DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563],"
            "AXIS[\"x\",SOUTH]]," +
            kDegree),
       "AXIS", 1, axisReason("DATUM \"D_WGS_1984\"")},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ": " + c.text);
    testsupport::expectRejected(c.text, c.what);
    const auto r = reportText(c.text);
    EXPECT_FALSE(r.ok);
    // The checks below dereference failure, so the test has to stop here when there is none.
    ASSERT_TRUE(r.report.failure.has_value());
    // Axis and unit cases share this kind; the reason is what tells them apart.
    EXPECT_EQ(r.report.failure->kind, PrjReadFailure::Kind::Value);
    EXPECT_EQ(r.report.failure->reason, c.reason);
    // npos is the largest value of its type, so at + 1 wraps to 0 and the first search starts at
    // the beginning of the text. Later searches start one past the previous hit.
    std::string::size_type at = std::string::npos;
    for (int i = 0; i < c.nth; ++i) at = c.text.find(c.at, at + 1);
    // Catches a case whose at or nth does not fit its text; going on would compare the column with
    // a position that was never found.
    ASSERT_NE(at, std::string::npos);
    // The case texts have no line breaks, so the whole position lies in the column.
    EXPECT_EQ(r.report.failure->line, 1);
    // find counts from 0 and columns from 1. In the first case GEOGCS["GCS_WGS_1984", takes 22
    // characters, the datum and its comma 65, the prime meridian and its comma 24, and the unit
    // and its comma 34: AXIS is at index 145, column 146.
    EXPECT_EQ(r.report.failure->column, static_cast<int>(at) + 1);
  }
}

// Two texts that must convert alike. Comparing with plain, not with fixed numbers, keeps the test
// to one question: whether the nested elements changed anything.
struct Passed {
  const char* what;
  std::string text;   // with nested elements that change nothing
  std::string plain;  // the same without them
};

TEST_F(LostElements, OtherNestedElementsArePassedAsBefore) {
  // The quoted-name case fails if a keyword search ignores quotes, for AXIS[ and UNIT[x] stand
  // inside strings there. Its meridian and unit names also differ from plain's, which does not
  // matter as the GEOGCS is found by its own name. A UNIT in a PROJECTION has no value to rescale
  // and passes, while an AXIS in the same place is refused in the test above.
  const Passed cases[] = {
      {"an AUTHORITY after the children of a GEOGCS found whole",
       wgs84(kDatum + "," + kGreenwich + "," + kDegree + ",AUTHORITY[\"EPSG\",4326]"),
       wgs84(kDatum + "," + kGreenwich + "," + kDegree)},
      {"a TOWGS84 in the DATUM of a GEOGCS found whole",
       wgs84("DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563],"
             "TOWGS84[0,0,0,0,0,0,0]]," +
             kGreenwich + "," + kDegree),
       wgs84(kDatum + "," + kGreenwich + "," + kDegree)},
      {"brackets of AXIS and UNIT inside quoted names of a GEOGCS found whole",
       wgs84(kDatum + ",PRIMEM[\"AXIS[\",0.0],UNIT[\"UNIT[x]\",0.0174532925199433]"),
       wgs84(kDatum + "," + kGreenwich + "," + kDegree)},
      {"an AUTHORITY in a prime meridian and a unit read from the file",
       mine(kMineDatum + ",PRIMEM[\"Paris\",2.33722917,AUTHORITY[\"EPSG\",\"8903\"]]," +
            "UNIT[\"Degree\",0.0174532925199433,AUTHORITY[\"EPSG\",\"9122\"]]"),
       mine(kMineDatum + ",PRIMEM[\"Paris\",2.33722917]," + kDegree)},
      {"AUTHORITY in parameters, the PROJECTION and the linear unit",
       projcs(
           testsupport::kWgs84Geogcs,
           "PROJECTION[\"Transverse_Mercator\",AUTHORITY[\"EPSG\",\"9807\"]],"
           "PARAMETER[\"False_Easting\",500000.0,AUTHORITY[\"EPSG\",\"8806\"]],"
           "PARAMETER[\"Central_Meridian\",9.0,AUTHORITY[\"EPSG\",\"8802\"]],"
           "PARAMETER[\"Scale_Factor\",0.9996],UNIT[\"Meter\",1.0,AUTHORITY[\"EPSG\",\"9001\"]]"),
       projcs(testsupport::kWgs84Geogcs,
              "PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"False_Easting\",500000.0],"
              "PARAMETER[\"Central_Meridian\",9.0],PARAMETER[\"Scale_Factor\",0.9996],"
              "UNIT[\"Meter\",1.0]")},
      {"a UNIT in a PROJECTION, which holds no value",
       projcs(testsupport::kWgs84Geogcs,
              "PROJECTION[\"Transverse_Mercator\",UNIT[\"Meter\",1.0]],UNIT[\"Meter\",1.0]"),
       projcs(testsupport::kWgs84Geogcs,
              "PROJECTION[\"Transverse_Mercator\"],UNIT[\"Meter\",1.0]")},
  };
  for (const Passed& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ": " + c.text);
    const auto r = reportText(c.text);
    const auto plain = convertText(c.plain);
    // The streamed reason is evaluated when the assertion fails, so a successful conversion, which
    // has no failure to give, does not reach the dereference.
    ASSERT_TRUE(r.ok) << r.report.failure->reason;
    ASSERT_TRUE(plain.ok);
    // The call without a report must accept the text as well, not just the reporting one.
    EXPECT_TRUE(convertText(c.text).ok);
    EXPECT_EQ(r.prj.getTavrixCode(), plain.prj.getTavrixCode());
    EXPECT_EQ(r.geo.getCoorSysType(), plain.geo.getCoorSysType());
    // Numbers are compared exactly: both texts spell the same digits, so there is no rounding to
    // allow for, and even a slight change caused by a nested element would show.
    EXPECT_EQ(r.geo.getPrimeMeridian(), plain.geo.getPrimeMeridian());
    EXPECT_EQ(r.geo.getUnitAngle(), plain.geo.getUnitAngle());
    // The whole list is compared, so an AUTHORITY that made a PARAMETER drop out or change place
    // would be noticed too.
    EXPECT_EQ(r.prj.getParameters(), plain.prj.getParameters());
    EXPECT_EQ(r.prj.getUnit(), plain.prj.getUnit());
  }
}

}  // namespace
