// The ESRI writer: the text it writes, and the systems it refuses to write because ESRI's
// form would make them other systems.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Conversion.h"
#include "rewrite/EsriWriter.h"

namespace prjimport {
namespace {

TEST(EsriWriter, WritesTheConvertersFormWithNumbersAsGiven) {
  const auto r = rewriteWkt(
      "GEOGCS[\"WGS 84\", DATUM[\"WGS_1984\", SPHEROID[\"WGS 84\",6378137.000,298.257223563,"
      "AUTHORITY[\"EPSG\",\"7030\"]]], PRIMEM[\"Greenwich\",+0E0], "
      "UNIT[\"degree\",0.0174532925199433], AUTHORITY[\"EPSG\",\"4326\"]]");
  ASSERT_TRUE(r.has_value());
  ASSERT_FALSE(r->notWritten);
  EXPECT_EQ(r->text,
            "GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\",SPHEROID[\"WGS 84\",6378137.000,298.257223563]],"
            "PRIMEM[\"Greenwich\",+0E0],UNIT[\"degree\",0.0174532925199433]]");
  ASSERT_TRUE(r->claim.has_value());
  EXPECT_EQ(r->claim->authority, "EPSG");
  EXPECT_EQ(r->claim->code, "4326");
  EXPECT_EQ(r->claim->place.column, 169);
}

TEST(EsriWriter, WritesNamesWithoutWhatEndsThemEarly) {
  const auto r = rewriteWkt(
      "GEOGCS[\"GCS_GRS 1980(IUGG, 1980)\",DATUM[\"D_[x]\",SPHEROID[\"a\"\"b\",6378137,"
      "298.257222101]],UNIT[\"Degree\",0.0174532925199433]]");
  ASSERT_TRUE(r.has_value());
  ASSERT_FALSE(r->notWritten);
  EXPECT_EQ(r->text,
            "GEOGCS[\"GCS_GRS 1980(IUGG  1980)\",DATUM[\"D_(x)\",SPHEROID[\"a'b\",6378137,"
            "298.257222101]],UNIT[\"Degree\",0.0174532925199433]]");
  ASSERT_EQ(r->changes.size(), 3u);
  EXPECT_EQ(r->changes[0].change,
            "name \"GCS_GRS 1980(IUGG, 1980)\" written with a comma as a space");
  EXPECT_EQ(r->changes[1].change, "name \"D_[x]\" written with [ as (, ] as )");
  EXPECT_EQ(r->changes[2].change, "name \"a\"b\" written with a quote as '");
}

// A method name the writer keeps is written as every name is, so the text reads again as
// itself: its doubled quote becomes a quote as '.
TEST(EsriWriter, WritesAKeptMethodNameWithoutWhatEndsItEarly) {
  const std::string text =
      "PROJCS[\"p\",GEOGCS[\"g\",PRIMEM[\"Greenwich\",0],UNIT[\"Degree\",0.0174532925199433]],"
      "PROJECTION[\"Gauss\"\"x\"],UNIT[\"Meter\",1]]";
  const auto r = rewriteWkt(text);
  ASSERT_TRUE(r.has_value());
  ASSERT_FALSE(r->notWritten);
  EXPECT_EQ(r->text,
            "PROJCS[\"p\",GEOGCS[\"g\",PRIMEM[\"Greenwich\",0],UNIT[\"Degree\","
            "0.0174532925199433]],PROJECTION[\"Gauss'x\"],UNIT[\"Meter\",1]]");
  const auto again = rewriteWkt(r->text);
  ASSERT_TRUE(again.has_value());
  ASSERT_FALSE(again->notWritten);
  EXPECT_EQ(again->text, r->text);
}

// A PROJCS of the given method and parameters on WGS 84.
std::string projcs(const std::string& method, const std::string& parameters,
                   const std::string& more = "") {
  return "PROJCS[\"p\",GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\",SPHEROID[\"WGS 84\",6378137,"
         "298.257223563]],PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]],"
         "PROJECTION[\"" +
         method + "\"]," + parameters + ",UNIT[\"metre\",1]" + more + "]";
}

TEST(EsriWriter, RefusesWhatWouldBecomeAnotherSystem) {
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  };
  const Case cases[] = {
      {"a PROJ string that makes the datum a sphere",
       projcs("Mercator_1SP", "PARAMETER[\"central_meridian\",0]",
              ",EXTENSION[\"PROJ4\",\"+proj=merc +a=6378137 +b=6378137 +nadgrids=@null\"]"),
       "the EXTENSION \"PROJ4\" defines the system by a PROJ string, which ESRI's form cannot "
       "carry"},
      {"a Mercator scale factor ESRI's Mercator has no place for",
       projcs("Mercator_1SP", "PARAMETER[\"central_meridian\",0],PARAMETER[\"scale_factor\",0.9]"),
       "PARAMETER \"scale_factor\" (0.9) has no place in the host's Mercator; leaving it out "
       "would move coordinates"},
      {"an ellipsoid given again as parameters",
       projcs("Transverse_Mercator",
              "PARAMETER[\"semi_major\",6371200.0],PARAMETER[\"central_meridian\",9]",
              ",AXIS[\"x\",EAST]"),
       "PARAMETER \"semi_major\" (6371200.0) has no place in the host's Transverse_Mercator; "
       "leaving it out would move coordinates"},
      {"a parameter that is not a number",
       projcs("Transverse_Mercator", "PARAMETER[\"x\",abc]", ",AXIS[\"x\",EAST]"),
       "PARAMETER \"x\" has no value written as a number"},
      {"a spheroid without its flattening",
       "GEOGCS[\"g\",DATUM[\"d\",SPHEROID[\"s\",6378137]],UNIT[\"degree\",0.0174532925199433]]",
       "SPHEROID \"s\" has no inverse flattening written as a number"},
      {"a compound system without a horizontal part", "COMPD_CS[\"c\",VERT_CS[\"v\"]]",
       "the COMPD_CS has no horizontal GEOGCS or PROJCS"},
      {"a polar stereographic system without its latitude",
       projcs("Polar_Stereographic", "PARAMETER[\"central_meridian\",0]"),
       "the polar stereographic system has no latitude of origin or standard parallel, which "
       "decide ESRI's method"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = rewriteWkt(c.text);
    ASSERT_TRUE(r.has_value());
    ASSERT_TRUE(r->notWritten.has_value()) << r->text;
    EXPECT_EQ(*r->notWritten, c.reason);
    EXPECT_TRUE(r->text.empty());
    // Nothing is handed to the converter a second time.
    const Conversion conversion = convertText("refused.prj", c.text);
    EXPECT_FALSE(conversion.ok);
    ASSERT_TRUE(conversion.rewrite.has_value());
    EXPECT_EQ(conversion.rewritten, nullptr);
  }
}

TEST(EsriWriter, OfSeveralFaultsOfAnElementTellsTheLastValueFirst) {
  // The values of an element are checked before its name, the last first, whichever
  // compiler built the writer: a text with several faults always gets the same answer.
  struct Case {
    const char* what;
    const char* text;
    const char* reason;
    std::size_t changes;  // the changes kept beside the reason
  };
  const Case cases[] = {
      {"both spheroid values", "GEOGCS[\"g\",DATUM[\"d\",SPHEROID[\"s\",x,y]]]",
       "SPHEROID \"s\" has no inverse flattening written as a number", 0},
      {"a spheroid value and a name to change",
       "GEOGCS[\"g\",DATUM[\"d\",SPHEROID[\"a,b\",6378137,y]]]",
       "SPHEROID \"a,b\" has no inverse flattening written as a number", 0},
      {"a longitude and a name to change", "GEOGCS[\"g\",PRIMEM[\"a[b]\",x]]",
       "PRIMEM \"a[b]\" has no longitude written as a number", 0},
      {"a factor and a name to change", "GEOGCS[\"g,h\",UNIT[\"d,e\",x]]",
       "UNIT \"d,e\" has no factor written as a number", 1},
      {"a parameter's name to change and its value",
       "PROJCS[\"p\",GEOGCS[\"g\",UNIT[\"d\",1]],PARAMETER[\"a,b\",x]]",
       "PARAMETER \"a,b\" has no value written as a number", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = rewriteWkt(c.text);
    ASSERT_TRUE(r.has_value());
    ASSERT_TRUE(r->notWritten.has_value()) << r->text;
    EXPECT_EQ(*r->notWritten, c.reason);
    EXPECT_EQ(r->changes.size(), c.changes);
  }
}

TEST(EsriWriter, AnElementWithNothingInsideHasNoName) {
  // Its value is missing too, but there is no name to tell the element by.
  struct Case {
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {"GEOGCS[\"g\",DATUM[\"d\",SPHEROID[\"s\",6378137,298.3]],PRIMEM[],UNIT[\"d\",1]]",
       "PRIMEM has no quoted name"},
      {"GEOGCS[\"g\",DATUM[\"d\",SPHEROID[]],PRIMEM[\"G\",0],UNIT[\"d\",1]]",
       "SPHEROID has no quoted name"},
      {"GEOGCS[\"g\",DATUM[\"d\",SPHEROID[\"s\",6378137,298.3]],UNIT()]",
       "UNIT has no quoted name"},
      {"PROJCS[\"p\",GEOGCS[\"g\",UNIT[\"d\",1]],UNIT[]]", "UNIT has no quoted name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto r = rewriteWkt(c.text);
    ASSERT_TRUE(r.has_value());
    ASSERT_TRUE(r->notWritten.has_value()) << r->text;
    EXPECT_EQ(*r->notWritten, c.reason);
  }
}

TEST(EsriWriter, LeavesAMethodTheHostLacksToTheConvertersOwnReason) {
  const std::string text = projcs(
      "Hotine_Oblique_Mercator_Azimuth_Center",
      "PARAMETER[\"latitude_of_center\",46.95],PARAMETER[\"azimuth\",90]", ",AXIS[\"x\",EAST]");
  const Conversion c = convertText("hotine.prj", text);
  ASSERT_TRUE(c.rewrite.has_value());
  ASSERT_FALSE(c.rewrite->notWritten);
  EXPECT_NE(c.rewrite->text.find("PROJECTION[\"Hotine_Oblique_Mercator_Azimuth_Center\"]"),
            std::string::npos);
  ASSERT_NE(c.rewritten, nullptr);
  EXPECT_FALSE(c.rewritten->ok);
  ASSERT_TRUE(c.rewritten->report.failure.has_value());
  EXPECT_EQ(c.rewritten->report.failure->kind, PrjReadFailure::Kind::UnknownProjection);
}

TEST(EsriWriter, DropsTheSpheroidGivenAgainAsParameters) {
  // GeoTools writes the ellipsoid's axes among the parameters of some systems.
  const auto r = rewriteWkt(projcs("Transverse_Mercator",
                                   "PARAMETER[\"semi_major\",6378137.0],PARAMETER["
                                   "\"semi_minor\",6356752.314245179],PARAMETER["
                                   "\"central_meridian\",9],PARAMETER[\"scale_factor\",0.9996]"));
  ASSERT_TRUE(r.has_value());
  ASSERT_FALSE(r->notWritten) << *r->notWritten;
  EXPECT_EQ(r->text.find("semi_"), std::string::npos);
  EXPECT_EQ(r->changes.at(0).change,
            "dropped PARAMETER \"semi_major\" (6378137.0): the SPHEROID gives the same length");
}

TEST(EsriWriter, DropsAVerticalPartItCannotWrite) {
  const auto r = rewriteWkt(
      projcs("Transverse_Mercator", "PARAMETER[\"central_meridian\",9]", ",AXIS[\"x\",EAST]") +
      "VERTCS[\"NAVD_1988\",VDATUM[1]]");
  ASSERT_TRUE(r.has_value());
  ASSERT_FALSE(r->notWritten) << *r->notWritten;
  EXPECT_EQ(r->text.find("VERTCS"), std::string::npos);
  EXPECT_EQ(r->changes.back().change, "dropped VERTCS: VDATUM has no quoted name");
}

TEST(EsriWriter, DropsOnlyParametersThatLeaveCoordinatesAsTheyAre) {
  const auto r = rewriteWkt(projcs(
      "Mercator_1SP",
      "PARAMETER[\"central_meridian\",0],PARAMETER[\"scale_factor\",1],PARAMETER["
      "\"latitude_of_origin\",0],PARAMETER[\"false_easting\",0],PARAMETER[\"false_northing\",0]"));
  ASSERT_TRUE(r.has_value());
  ASSERT_FALSE(r->notWritten) << *r->notWritten;
  EXPECT_EQ(r->text.find("scale_factor"), std::string::npos);
  EXPECT_EQ(r->text.find("latitude_of_origin"), std::string::npos);
  EXPECT_NE(r->text.find("PROJECTION[\"Mercator\"]"), std::string::npos);
}

TEST(EsriWriter, WeighsValuesWithASignAndBeyondADoublesRange) {
  // A leading plus sign, and a value too small for a double, which reads as zero.
  const auto r =
      rewriteWkt(projcs("Mercator_1SP",
                        "PARAMETER[\"central_meridian\",0],PARAMETER[\"scale_factor\",+1."
                        "000],PARAMETER[\"latitude_of_origin\",1e-400]"));
  ASSERT_TRUE(r.has_value());
  ASSERT_FALSE(r->notWritten) << *r->notWritten;
  EXPECT_EQ(r->text.find("scale_factor"), std::string::npos);
  EXPECT_EQ(r->text.find("latitude_of_origin"), std::string::npos);
  // A value too large for a double is not the neutral zero that would let it be dropped.
  const auto huge = rewriteWkt(projcs("Mercator_1SP", "PARAMETER[\"latitude_of_origin\",1e999]"));
  ASSERT_TRUE(huge.has_value());
  ASSERT_TRUE(huge->notWritten.has_value());
  EXPECT_EQ(*huge->notWritten,
            "PARAMETER \"latitude_of_origin\" (1e999) has no place in the host's Mercator; "
            "leaving it out would move coordinates");
}

TEST(EsriWriter, ReadsAgainOnlyRejectedFilesOfASystemESRIWrites) {
  // A file in the converter's own form converts as written and is never read again.
  const Conversion c =
      convertText("esri.prj",
                  "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
                  "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]");
  EXPECT_TRUE(c.ok);
  EXPECT_FALSE(c.rewrite.has_value());
  EXPECT_EQ(c.rewritten, nullptr);
  // Text that is neither the converter's nor WKT gets no second answer.
  // A rejected file that is already in ESRI's form gets no rewrite: it would change nothing.
  const Conversion esriForm = convertText(
      "webmerc.prj",
      "PROJCS[\"WGS_1984_Web_Mercator_Auxiliary_Sphere\",GEOGCS[\"GCS_WGS_1984\",DATUM["
      "\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],PRIMEM[\"Greenwich\",0.0],"
      "UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Mercator_Auxiliary_Sphere\"],"
      "PARAMETER[\"False_Easting\",0.0],UNIT[\"Meter\",1.0]]\n");
  EXPECT_FALSE(esriForm.ok);
  EXPECT_FALSE(esriForm.rewrite.has_value());
  // Neither does text that is not WKT, nor WKT of a system that has no ESRI form.
  for (const char* text :
       {"not a projection", "PROJCS[\"unclosed\",",
        "GEOCCS[\"g\",DATUM[\"d\",SPHEROID[\"s\",6378137,298.3]]]",
        "VERTCS[\"NAVD_1988\",VDATUM[\"North_American_Vertical_Datum_1988\"]]"}) {
    SCOPED_TRACE(text);
    const Conversion other = convertText("other.prj", text);
    EXPECT_FALSE(other.ok);
    EXPECT_FALSE(other.rewrite.has_value());
  }
}

// Method and parameter names another writer spells otherwise are written as the host names
// them, found by their letters and digits in any case; a parameter name the converter
// already reads, ignoring case, stays as the file writes it.
TEST(EsriWriter, WritesNamesSpelledOtherwiseAsTheHostNamesThem) {
  struct Case {
    const char* method;
    const char* parameters;
    std::vector<const char*> changes;
    const char* written;  // the PROJECTION and parameters as written
  };
  const Case cases[] = {
      {"eckert iv",
       "PARAMETER[\"false easting\",0],PARAMETER[\"FALSE_NORTHING\",0],"
       "PARAMETER[\"Central-Meridian\",0]",
       {"PROJECTION \"eckert iv\" written as \"Eckert_IV\"",
        "PARAMETER \"false easting\" written as \"False_Easting\"",
        "PARAMETER \"Central-Meridian\" written as \"Central_Meridian\""},
       "PROJECTION[\"Eckert_IV\"],PARAMETER[\"False_Easting\",0],PARAMETER[\"FALSE_NORTHING\",0],"
       "PARAMETER[\"Central_Meridian\",0]"},
      {"MOLLWEIDE",
       "PARAMETER[\"CENTRAL_MERIDIAN\",10]",
       {"PROJECTION \"MOLLWEIDE\" written as \"Mollweide\""},
       "PROJECTION[\"Mollweide\"],PARAMETER[\"CENTRAL_MERIDIAN\",10]"},
      {"Van-der-Grinten-I",
       "PARAMETER[\"centralmeridian\",10]",
       {"PROJECTION \"Van-der-Grinten-I\" written as \"Van_der_Grinten_I\"",
        "PARAMETER \"centralmeridian\" written as \"Central_Meridian\""},
       "PROJECTION[\"Van_der_Grinten_I\"],PARAMETER[\"Central_Meridian\",10]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    const auto r = rewriteWkt(projcs(c.method, c.parameters, ",AXIS[\"x\",EAST]"));
    ASSERT_TRUE(r.has_value());
    ASSERT_FALSE(r->notWritten) << *r->notWritten;
    EXPECT_NE(r->text.find(c.written), std::string::npos) << r->text;
    std::vector<std::string> changes;
    for (const RewriteChange& change : r->changes)
      if (change.change.rfind("dropped", 0) != 0) changes.push_back(change.change);
    EXPECT_EQ(changes, std::vector<std::string>(c.changes.begin(), c.changes.end()));
  }
}

}  // namespace
}  // namespace prjimport
