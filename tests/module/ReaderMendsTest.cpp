// Where the readers go beyond the host's original steps: nested elements passed as text
// that quotes protect, in both readers, and numbers that must be finite. Each mend is
// shown on the input that needs it and on the plain input it must leave as it was.
#include <gtest/gtest.h>

#include <string>

#include "Conversions.h"
#include "Printers.h"
#include "SampleWkt.h"
#include "ScopedCatalogue.h"

namespace {

using testsupport::convertText;
using testsupport::ScopedCatalogue;

const std::string& kGeogcs = testsupport::kWgs84Geogcs;

class ReaderMends : public ::testing::Test {
 protected:
  ScopedCatalogue catalogue_{ScopedCatalogue::testCatalogueText()};
};

TEST_F(ReaderMends, BracketsInsideAQuotedProjectionNameOpenNothing) {
  // The first PROJECTION sets type 0. The bracketed names that follow are not in the table and
  // leave that type as it was, so the test can look at how the text is passed without the type
  // changing.
  const std::string before = "PROJCS[\"P\"," + kGeogcs + ",PROJECTION[\"Transverse_Mercator\"],";
  for (const char* name : {"Merc[ator", "Merc]ator", "Transverse_Mercator"}) {
    SCOPED_TRACE(name);
    // UNIT and PARAMETER come after the odd name on purpose. If a "[" inside the quotes opened a
    // level, the search for the closing bracket would run on over them, and the unit checks below
    // would show it.
    const auto r = convertText(before + "PROJECTION[\"" + name +
                               "\"],UNIT[\"Meter\",1.0],PARAMETER[\"False_Easting\",1]]");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.prj.getProjectionType(), 0);
    EXPECT_EQ(r.prj.getUnitName(), "Meter");  // the UNIT after it is read, not swallowed
    EXPECT_EQ(r.prj.getUnit(), 1.0);
  }
}

TEST_F(ReaderMends, GeographicChildrenPassTheirNestedElements) {
  // Nested elements at both levels: an AUTHORITY inside the SPHEROID and a TOWGS84 beside it in
  // the DATUM. The string is closed, so it can be used as one complete child.
  const std::string datum =
      "DATUM[\"D_Sample\",SPHEROID[\"Sample\",6378000.0,300.0,AUTHORITY[\"X\",\"1\"]],"
      "TOWGS84[0,0,0,0,0,0,0]]";
  struct Case {
    const char* what;
    std::string text;
  };
  // All four texts describe the same system, so one set of expectations serves them all. Something
  // always follows the child with the nested element, except in the plain text, so a reader that
  // stopped in the wrong place would lose a sibling. The name a]b adds a bracket that only the
  // quotes protect.
  const Case cases[] = {
      {"in UNIT",
       "GEOGCS[\"GCS_Sample\",DATUM[\"D_Sample\",SPHEROID[\"Sample\",6378000.0,300.0]],"
       "UNIT[\"Degree\",0.0174532925199433,AUTHORITY[\"EPSG\",\"9122\"]],"
       "PRIMEM[\"Paris\",2.33722917]]"},
      {"in SPHEROID and DATUM", "GEOGCS[\"GCS_Sample\"," + datum +
                                    ",UNIT[\"Degree\",0.0174532925199433],PRIMEM[\"Paris\","
                                    "2.33722917]]"},
      {"in PRIMEM",
       "GEOGCS[\"GCS_Sample\",DATUM[\"D_Sample\",SPHEROID[\"Sample\",6378000.0,300.0]],"
       "PRIMEM[\"Paris\",2.33722917,AUTHORITY[\"a]b\",\"8903\"]],"
       "UNIT[\"Degree\",0.0174532925199433]]"},
      {"nothing nested",
       "GEOGCS[\"GCS_Sample\",DATUM[\"D_Sample\",SPHEROID[\"Sample\",6378000.0,"
       "300.0]],UNIT[\"Degree\",0.0174532925199433],PRIMEM[\"Paris\","
       "2.33722917]]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = convertText(c.text);
    ASSERT_TRUE(r.ok);
    // r.ok would not reveal a lost PRIMEM, because a GEOGCS without one converts too. Paris with
    // 2.33722917 is used because, unlike Greenwich's 0.0, it cannot be mistaken for a value that
    // was never set.
    EXPECT_EQ(r.geo.getPrimeMeridianName(), "Paris");
    EXPECT_EQ(r.geo.getPrimeMeridian(), 2.33722917);
    EXPECT_EQ(r.geo.getUnitAngle(), 0.0174532925199433);
    EXPECT_EQ(r.geo.getEquatorialRadius(), 6378000.0);
    EXPECT_EQ(r.geo.getReverseFlattening(), 300.0);
  }
}

TEST_F(ReaderMends, CatalogueAndFileDatumsPassTheirNestedElementsAlike) {
  // GCS_Test is not found whole, so the GEOGCS is read element by element; D_WGS_1984 is a
  // catalogue datum, D_Test is read from the file with its SPHEROID.
  const std::string spheroid = "SPHEROID[\"WGS_1984\",6378137.0,298.257223563";
  const std::string spheroidAuthority = ",AUTHORITY[\"EPSG\",\"7030\"]";
  const std::string datumAuthority = ",AUTHORITY[\"EPSG\",\"6326\"]";
  const std::string paris = "PRIMEM[\"Paris\",2.33722917]";
  const std::string degree = "UNIT[\"Degree\",0.0174532925199433]";
  struct Case {
    const char* what;
    std::string datumChildren;  // what the DATUM holds after its name
  };
  const Case cases[] = {
      {"AUTHORITY in the SPHEROID", spheroid + spheroidAuthority + "]"},
      {"AUTHORITY in the DATUM", spheroid + "]" + datumAuthority},
      {"AUTHORITY in both", spheroid + spheroidAuthority + "]" + datumAuthority},
      {"TOWGS84 and AUTHORITY in the DATUM",
       spheroid + "],TOWGS84[0,0,0,0,0,0,0]" + datumAuthority},
      {"brackets inside a nested quoted name", spheroid + ",AUTHORITY[\"E]]PSG\",\"7030\"]]"},
      {"a space between the SPHEROID's and the DATUM's brackets", spheroid + "] "},
      {"nothing nested", spheroid + "]"},
  };
  struct Datum {
    const char* name;
    const char* stored;  // the datum name the object then holds
  };
  // A datum from the catalogue is stored under a name with spaces, one read from the file exactly
  // as written, so the stored name tells which of the two paths was taken.
  const Datum datums[] = {{"D_WGS_1984", "D WGS 1984"}, {"D_Test", "D_Test"}};
  for (const Case& c : cases) {
    for (const Datum& d : datums) {
      // The DATUM's own closing bracket is added here. The case whose children end in a space
      // therefore gives "] ]", which is accepted because this GEOGCS is not found whole by its
      // name.
      const std::string datum = "DATUM[\"" + std::string(d.name) + "\"," + c.datumChildren + "]";
      // The first two orders place siblings after the DATUM, which are lost if its end is
      // misjudged. The last puts the DATUM at the end, where its closing bracket stands right
      // before the GEOGCS's.
      const std::string texts[] = {
          "GEOGCS[\"GCS_Test\"," + datum + "," + paris + "," + degree + "]",
          "GEOGCS[\"GCS_Test\"," + datum + "," + degree + "," + paris + "]",
          "GEOGCS[\"GCS_Test\"," + degree + "," + paris + "," + datum + "]",
      };
      for (const std::string& text : texts) {
        // The trace carries the full text, since the case name and datum alone do not say which of
        // the three orders failed.
        SCOPED_TRACE(std::string(c.what) + ", " + d.name + ": " + text);
        const auto r = convertText(text);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.geo.getDatumName(), d.stored);
        // Both datums hold the spheroid WGS_1984, so the type is 7030 on either path, whatever
        // stands nested beside or inside it.
        EXPECT_EQ(r.geo.getSpheroidType(), 7030);
        EXPECT_EQ(r.geo.getPrimeMeridianName(), "Paris");
        EXPECT_EQ(r.geo.getPrimeMeridian(), 2.33722917);
        EXPECT_EQ(r.geo.getUnitAngleName(), "Degree");
        EXPECT_EQ(r.geo.getUnitAngle(), 0.0174532925199433);
        // Nested in a PROJCS, the GEOGCS's own "]" ends it: the PROJCS's children are read.
        const std::string projected = testsupport::kWgs84Utm32;
        const std::string::size_type geogcs = projected.find("GEOGCS");
        // Swaps the sample's GEOGCS for the text under test: what stands before "GEOGCS", then the
        // text, then what follows the old element. This relies on the projected sample holding
        // kGeogcs character for character, because the cut is made by its length.
        const auto p = convertText(projected.substr(0, geogcs) + text +
                                   projected.substr(geogcs + kGeogcs.size()));
        ASSERT_TRUE(p.ok);
        EXPECT_EQ(p.geo.getPrimeMeridian(), 2.33722917);
        EXPECT_EQ(p.prj.getUnitName(), "Meter");
        // The length is that of the record for the projection type, so five values show that the
        // PROJECTION after the GEOGCS was reached.
        EXPECT_EQ(p.prj.getParameters().size(), 5u);
      }
    }
  }
}

TEST_F(ReaderMends, CatalogueSpheroidWithNestedElementsKeepsTheDatumsSiblings) {
  // The three brackets after "7019" close the AUTHORITY, the SPHEROID and the DATUM in turn.
  // Taking one too few or too many would shift PRIMEM and UNIT to the wrong level.
  const auto r = convertText(
      "GEOGCS[\"GCS_Mine\",DATUM[\"D_Mine\",SPHEROID[\"GRS_1980\",6378137.0,298.257222101,"
      "AUTHORITY[\"EPSG\",\"7019\"]]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Grad\",0.015707963267949]]");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.geo.getSpheroidType(), 7019);
  // Grad rather than Degree, so the name can only have come from the UNIT at the end of the text.
  EXPECT_EQ(r.geo.getUnitAngleName(), "Grad");
}

TEST_F(ReaderMends, EveryKeptNumberMustBeFinite) {
  // Stops right before the SPHEROID's numbers, so a case supplies the axis, the flattening and all
  // the closing brackets.
  const std::string mine = "GEOGCS[\"GCS_Mine\",DATUM[\"D_Mine\",SPHEROID[\"Mine\",";
  const std::string degree = "UNIT[\"Degree\",0.0174532925199433]";
  struct Case {
    const char* what;
    std::string finite;  // converts
    std::string bad;     // the same with one number not finite
  };
  // Both spellings of a number that is not finite occur: the words inf, infinity and nan, and
  // 1e400, which looks like an ordinary number but is beyond the largest double, about 1.8e308.
  const Case cases[] = {
      {"axis", mine + "6378000.0,300.0]]," + degree + "]", mine + "inf,300.0]]," + degree + "]"},
      {"inverse flattening", mine + "6378000.0,300.0]]," + degree + "]",
       mine + "6378000.0,nan]]," + degree + "]"},
      {"prime meridian", mine + "6378000.0,300.0]],PRIMEM[\"G\",1.5]," + degree + "]",
       mine + "6378000.0,300.0]],PRIMEM[\"G\",1e400]," + degree + "]"},
      {"angular unit", mine + "6378000.0,300.0]],UNIT[\"Degree\",0.5]]",
       mine + "6378000.0,300.0]],UNIT[\"Degree\",inf]]"},
      {"linear unit",
       "PROJCS[\"P\"," + kGeogcs + ",PROJECTION[\"Transverse_Mercator\"],UNIT[\"m\",1.0]]",
       "PROJCS[\"P\"," + kGeogcs + ",PROJECTION[\"Transverse_Mercator\"],UNIT[\"m\",infinity]]"},
      {"parameter",
       "PROJCS[\"P\"," + kGeogcs +
           ",PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"False_Easting\",5],UNIT[\"m\",1]]",
       "PROJCS[\"P\"," + kGeogcs +
           ",PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"False_Easting\",-inf],UNIT[\"m\",1]]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The finite twin has to convert first; otherwise the rejection below could come from a slip
    // in the text and prove nothing about the number.
    EXPECT_TRUE(convertText(c.finite).ok);
    testsupport::expectRejected(c.bad, c.what);
  }
}

TEST_F(ReaderMends, ASpheroidReadFromTheFileNeedsAnAxisAboveZero) {
  const std::string before = "GEOGCS[\"GCS_Mine\",DATUM[\"D_Mine\",SPHEROID[\"x\",";
  // Closes the SPHEROID and the DATUM, adds a valid UNIT and closes the GEOGCS, so the axis is the
  // only thing left that can cause a refusal.
  const std::string after = "]],UNIT[\"Degree\",0.0174532925199433]]";
  // Zero is written in three ways: -0.0 compares equal to 0 and is not above it, and 0e7 is still
  // 0 whatever its exponent. The x is no number at all and must not pass either.
  for (const char* axis : {"0", "-0.0", "-6378137", "0e7", "x"}) {
    SCOPED_TRACE(axis);
    testsupport::expectRejected(before + axis + ",298.25" + after, axis);
    // Nested in a PROJCS too.
    testsupport::expectRejected("PROJCS[\"P\"," + before + axis + ",298.25" + after +
                                    ",PROJECTION[\"Transverse_Mercator\"],UNIT[\"m\",1]]",
                                axis);
  }
  // The same frame with a good axis converts, which ties the refusals above to the axis alone.
  const auto ellipsoid = convertText(before + "6378000.0,298.25" + after);
  ASSERT_TRUE(ellipsoid.ok);
  EXPECT_EQ(ellipsoid.geo.getEquatorialRadius(), 6378000.0);
  EXPECT_EQ(ellipsoid.geo.getReverseFlattening(), 298.25);
  // An inverse flattening of 0 is a sphere's.
  const auto sphere = convertText(before + "6371000.0,0" + after);
  ASSERT_TRUE(sphere.ok);
  EXPECT_EQ(sphere.geo.getEquatorialRadius(), 6371000.0);
  // Zero is refused for the axis but kept for the inverse flattening, so the two numbers must not
  // share one check.
  EXPECT_EQ(sphere.geo.getReverseFlattening(), 0.0);
  // The catalogue's spheroid reads no numbers: a file's 0 after a catalogue name is passed.
  EXPECT_TRUE(
      convertText("GEOGCS[\"GCS_Mine\",DATUM[\"D_Mine\",SPHEROID[\"WGS_1984\",0,0" + after).ok);
}

}  // namespace
