// The ESRI writer: the text it writes, and the systems it refuses to write because ESRI's
// form would make them other systems.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Conversion.h"
#include "rewrite/EsriWriter.h"

namespace prjimport {
namespace {

// The input carries what the written form leaves out: spaces after commas, the spheroid's
// AUTHORITY and the system's own AUTHORITY. Numbers must come through character for character, so
// 6378137.000 keeps its zeros and +0E0 its sign and exponent; a writer that parsed and printed
// them again would fail here.
TEST(EsriWriter, WritesTheConvertersFormWithNumbersAsGiven) {
  const auto r = rewriteWkt(
      "GEOGCS[\"WGS 84\", DATUM[\"WGS_1984\", SPHEROID[\"WGS 84\",6378137.000,298.257223563,"
      "AUTHORITY[\"EPSG\",\"7030\"]]], PRIMEM[\"Greenwich\",+0E0], "
      "UNIT[\"degree\",0.0174532925199433], AUTHORITY[\"EPSG\",\"4326\"]]");
  // Two levels of result are checked in turn. An empty optional means there is no rewrite at all,
  // while a rewrite with notWritten set was attempted and refused, and notWritten then holds the
  // reason. The text is compared after both are ruled out.
  ASSERT_TRUE(r.has_value());
  ASSERT_FALSE(r->notWritten);
  EXPECT_EQ(r->text,
            "GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\",SPHEROID[\"WGS 84\",6378137.000,298.257223563]],"
            "PRIMEM[\"Greenwich\",+0E0],UNIT[\"degree\",0.0174532925199433]]");
  // The claim is the code the root element gives itself, not one given by an inner element. The
  // spheroid's AUTHORITY with 7030 starts at column 80 and must not be taken; the root's starts at
  // column 169, counting from 1, and the place points at its keyword.
  ASSERT_TRUE(r->claim.has_value());
  EXPECT_EQ(r->claim->authority, "EPSG");
  EXPECT_EQ(r->claim->code, "4326");
  EXPECT_EQ(r->claim->place.column, 169);
}

// Each of the three names holds a different troublesome mark. A comma turns into one space and the
// space after it stays, so "IUGG, 1980" ends up with two spaces, while round brackets already in a
// name are left alone.
TEST(EsriWriter, WritesNamesWithoutWhatEndsThemEarly) {
  const auto r = rewriteWkt(
      "GEOGCS[\"GCS_GRS 1980(IUGG, 1980)\",DATUM[\"D_[x]\",SPHEROID[\"a\"\"b\",6378137,"
      "298.257222101]],UNIT[\"Degree\",0.0174532925199433]]");
  ASSERT_TRUE(r.has_value());
  ASSERT_FALSE(r->notWritten);
  EXPECT_EQ(r->text,
            "GEOGCS[\"GCS_GRS 1980(IUGG  1980)\",DATUM[\"D_(x)\",SPHEROID[\"a'b\",6378137,"
            "298.257222101]],UNIT[\"Degree\",0.0174532925199433]]");
  // One change is noted per altered name, in the order the elements stand in the text. The message
  // quotes the name as it was read, so the doubled quote of the spheroid shows as a single one.
  ASSERT_EQ(r->changes.size(), 3u);
  EXPECT_EQ(r->changes[0].change,
            "name \"GCS_GRS 1980(IUGG, 1980)\" written with a comma as a space");
  EXPECT_EQ(r->changes[1].change, "name \"D_[x]\" written with [ as (, ] as )");
  EXPECT_EQ(r->changes[2].change, "name \"a\"b\" written with a quote as '");
}

// A method name the writer keeps is written as every name is, so the text reads again as
// itself: its doubled quote becomes a quote as '.
TEST(EsriWriter, WritesAKeptMethodNameWithoutWhatEndsItEarly) {
  // The GEOGCS has no DATUM, and the writer neither refuses it nor adds one. The method is not a
  // known one, so its name is kept apart from the quote.
  const std::string text =
      "PROJCS[\"p\",GEOGCS[\"g\",PRIMEM[\"Greenwich\",0],UNIT[\"Degree\",0.0174532925199433]],"
      "PROJECTION[\"Gauss\"\"x\"],UNIT[\"Meter\",1]]";
  const auto r = rewriteWkt(text);
  ASSERT_TRUE(r.has_value());
  ASSERT_FALSE(r->notWritten);
  EXPECT_EQ(r->text,
            "PROJCS[\"p\",GEOGCS[\"g\",PRIMEM[\"Greenwich\",0],UNIT[\"Degree\","
            "0.0174532925199433]],PROJECTION[\"Gauss'x\"],UNIT[\"Meter\",1]]");
  // Writing the output once more must change nothing. If the quote were written bare, the name
  // would end after Gauss and the second reading would meet a stray x.
  const auto again = rewriteWkt(r->text);
  ASSERT_TRUE(again.has_value());
  ASSERT_FALSE(again->notWritten);
  EXPECT_EQ(again->text, r->text);
}

// A PROJCS of the given method and parameters on WGS 84.
std::string projcs(const std::string& method, const std::string& parameters,
                   const std::string& more = "") {
  // The parameters are set between two commas, so they must hold at least one element and no comma
  // at either end. What is passed as more follows the UNIT inside the closing bracket of the
  // PROJCS and has to bring its own leading comma.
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
      {"a transverse Mercator whose axes point west and south: every coordinate negated",
       projcs("Transverse_Mercator", "PARAMETER[\"central_meridian\",9]",
              ",AXIS[\"Y\",WEST],AXIS[\"X\",SOUTH]"),
       "the PROJCS's axes are \"Y\" WEST and \"X\" SOUTH: ESRI's form has none and means east "
       "and north, so leaving them out would move coordinates"},
      {"a geographic system whose longitude grows westward",
       "GEOGCS[\"g\",DATUM[\"d\",SPHEROID[\"s\",6378137,298.257223563]],PRIMEM[\"Greenwich\",0],"
       "UNIT[\"degree\",0.0174532925199433],AXIS[\"Lat\",NORTH],AXIS[\"Lon\",WEST]]",
       "the GEOGCS's axes are \"Lat\" NORTH and \"Lon\" WEST: ESRI's form has none and means "
       "east and north, so leaving them out would move coordinates"},
      {"a grid's two axes along meridians, on a system whose origin is no pole",
       projcs("Transverse_Mercator", "PARAMETER[\"latitude_of_origin\",0]",
              ",AXIS[\"E\",NORTH],AXIS[\"N\",NORTH]"),
       "the PROJCS's axes are \"E\" NORTH and \"N\" NORTH: ESRI's form has none and means east "
       "and north, so leaving them out would move coordinates"},
      {"the axes GDAL writes from the south pole, on a grid of the north pole",
       projcs("Polar_Stereographic", "PARAMETER[\"latitude_of_origin\",71]",
              ",AXIS[\"E\",NORTH],AXIS[\"N\",NORTH]"),
       "the PROJCS's axes are \"E\" NORTH and \"N\" NORTH: ESRI's form has none and means east "
       "and north, so leaving them out would move coordinates"},
      {"a third axis, and one without a direction",
       projcs("Transverse_Mercator", "PARAMETER[\"central_meridian\",9]",
              ",AXIS[\"E\",EAST],AXIS[\"N\",NORTH],AXIS[\"h\"]"),
       "the PROJCS's axes are \"E\" EAST, \"N\" NORTH and \"h\" without a direction: ESRI's "
       "form has none and means east and north, so leaving them out would move coordinates"},
      {"a prime meridian that is none in degrees nor in the GEOGCS's grads",
       "GEOGCS[\"g\",DATUM[\"d\",SPHEROID[\"s\",6378249.2,293.466021293627]],"
       "PRIMEM[\"Local\",2.5],UNIT[\"grad\",0.0157079632679489],"
       "AXIS[\"Lon\",EAST],AXIS[\"Lat\",NORTH]]",
       "PRIMEM \"Local\" (2.5) under UNIT \"grad\" is no prime meridian in degrees nor in that "
       "unit: ESRI's form reads it in degrees, and the file does not tell which it means"},
      {"a parameter given in a unit of its own",
       projcs("Transverse_Mercator",
              "PARAMETER[\"central_meridian\",10,UNIT[\"grad\",0.0157079632679489]]",
              ",AXIS[\"x\",EAST]"),
       "PARAMETER \"central_meridian\" has a UNIT of its own, which ESRI's form has no place for"},
      {"one parameter under two names with two values",
       projcs("Albers_Conic_Equal_Area",
              "PARAMETER[\"longitude_of_center\",-96],PARAMETER[\"central_meridian\",0]"),
       "PARAMETER \"central_meridian\" (0) gives \"Central_Meridian\" again, as -96 before it: "
       "ESRI's form holds one"},
      {"a PROJ string in a geographic system",
       "GEOGCS[\"g\",DATUM[\"d\",SPHEROID[\"s\",6378137,298.257223563]],PRIMEM[\"Greenwich\",0],"
       "UNIT[\"degree\",0.0174532925199433],EXTENSION[\"PROJ4\",\"+proj=longlat +R=6371000\"]]",
       "the EXTENSION \"PROJ4\" defines the system by a PROJ string, which ESRI's form cannot "
       "carry"},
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
  // The reason names the element as it was read, so "a,b" keeps its comma. The counts show how far
  // the writer had come: with SPHEROID and PRIMEM the value fails before any name is changed,
  // giving 0. In the UNIT case "g,h" of the enclosing GEOGCS has already been changed, giving 1,
  // and "d,e" has not.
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

// This is the exception to checking values first: an empty element is reported for its missing
// name, not its missing value. Square and round brackets are treated alike, and the last case puts
// the fault in the linear UNIT of the PROJCS while the angular one is complete.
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

// An unknown method is not a reason for the writer to refuse, nor are parameters it cannot place
// for such a method. The name passes through unchanged and the second conversion then fails with
// UnknownProjection, which tells the user more than a refusal would.
TEST(EsriWriter, LeavesAMethodTheHostLacksToTheConvertersOwnReason) {
  const std::string text = projcs(
      "Hotine_Oblique_Mercator_Azimuth_Center",
      "PARAMETER[\"latitude_of_center\",46.95],PARAMETER[\"azimuth\",90]", ",AXIS[\"x\",EAST]");
  const Conversion c = convertText("hotine.prj", text);
  ASSERT_TRUE(c.rewrite.has_value());
  ASSERT_FALSE(c.rewrite->notWritten);
  EXPECT_NE(c.rewrite->text.find("PROJECTION[\"Hotine_Oblique_Mercator_Azimuth_Center\"]"),
            std::string::npos);
  // The second conversion hangs off the first as a pointer that is null when none took place, so
  // it is asserted before its ok and report are read.
  ASSERT_NE(c.rewritten, nullptr);
  EXPECT_FALSE(c.rewritten->ok);
  ASSERT_TRUE(c.rewritten->report.failure.has_value());
  EXPECT_EQ(c.rewritten->report.failure->kind, PrjReadFailure::Kind::UnknownProjection);
}

// Both axes agree with the SPHEROID: 6378137 × (1 − 1/298.257223563) is about 6356752.3142, the
// semi_minor given. Dropping them therefore loses nothing.
TEST(EsriWriter, DropsTheSpheroidGivenAgainAsParameters) {
  // GeoTools writes the ellipsoid's axes among the parameters of some systems.
  const auto r = rewriteWkt(projcs("Transverse_Mercator",
                                   "PARAMETER[\"semi_major\",6378137.0],PARAMETER["
                                   "\"semi_minor\",6356752.314245179],PARAMETER["
                                   "\"central_meridian\",9],PARAMETER[\"scale_factor\",0.9996]"));
  ASSERT_TRUE(r.has_value());
  ASSERT_FALSE(r->notWritten) << *r->notWritten;
  // Searching for the common start of the two names shows that neither axis was left in the text.
  EXPECT_EQ(r->text.find("semi_"), std::string::npos);
  EXPECT_EQ(r->changes.at(0).change,
            "dropped PARAMETER \"semi_major\" (6378137.0): the SPHEROID gives the same length");
}

// The VERTCS stands after the closing bracket of the PROJCS, as a second root. Its VDATUM holds a
// number where a name belongs, and that fault costs the vertical part alone: it becomes a noted
// change, and the horizontal system is still written.
TEST(EsriWriter, DropsAVerticalPartItCannotWrite) {
  const auto r = rewriteWkt(
      projcs("Transverse_Mercator", "PARAMETER[\"central_meridian\",9]", ",AXIS[\"x\",EAST]") +
      "VERTCS[\"NAVD_1988\",VDATUM[1]]");
  ASSERT_TRUE(r.has_value());
  ASSERT_FALSE(r->notWritten) << *r->notWritten;
  EXPECT_EQ(r->text.find("VERTCS"), std::string::npos);
  EXPECT_EQ(r->changes.back().change, "dropped VERTCS: VDATUM has no quoted name");
}

// A scale factor of 1 and a latitude of origin of 0 are what the host's Mercator does without
// them, so they can go. The method itself is renamed from Mercator_1SP to Mercator.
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

// The comparison is by value, not by spelling: +1.000 counts as 1, and 1e-400 lies below the
// smallest double, about 4.9e-324, so it counts as 0.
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
  // 1e999 is beyond the largest double, about 1.8e308. A failed conversion that left 0 behind
  // would make it look neutral and drop it silently, so it has to end in a refusal that quotes the
  // value as written.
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
  // The converter rejects this text, yet no rewrite is kept. Numbers such as 0.0 are written as
  // given and the line break at the end does not count as a difference.
  EXPECT_FALSE(esriForm.ok);
  EXPECT_FALSE(esriForm.rewrite.has_value());
  // Neither does text that is not WKT, nor WKT of a system that has no ESRI form.
  for (const char* text :
       {"not a projection", "PROJCS[\"unclosed\",",
        "GEOCCS[\"g\",DATUM[\"d\",SPHEROID[\"s\",6378137,298.3]]]",
        "VERTCS[\"NAVD_1988\",VDATUM[\"North_American_Vertical_Datum_1988\"]]"}) {
    // The GEOCCS and the lone VERTCS are well-formed WKT but get no rewrite at all, unlike a
    // COMPD_CS without a horizontal part, which gets one that carries a reason.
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

// Axes ESRI's form means without writing them are dropped, each with its change: east and
// north in either order, and the axes GDAL writes for a grid on a pole (both along the
// meridians from it).
TEST(EsriWriter, DropsOnlyAxesThatAreEastAndNorth) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<const char*> changes;  // those of the axes, in order
  };
  const Case cases[] = {
      {"east and north",
       projcs("Transverse_Mercator", "PARAMETER[\"central_meridian\",9]",
              ",AXIS[\"E\",EAST],AXIS[\"N\",NORTH]"),
       {"dropped AXIS (ESRI's PROJCS has no place for it)",
        "dropped AXIS (ESRI's PROJCS has no place for it)"}},
      {"north and east, in lower case",
       projcs("Transverse_Mercator", "PARAMETER[\"central_meridian\",9]",
              ",AXIS[\"N\",north],AXIS[\"E\",east]"),
       {"dropped AXIS (ESRI's PROJCS has no place for it)",
        "dropped AXIS (ESRI's PROJCS has no place for it)"}},
      {"latitude and longitude",
       "GEOGCS[\"g\",DATUM[\"d\",SPHEROID[\"s\",6378137,298.257223563]],PRIMEM[\"Greenwich\",0],"
       "UNIT[\"degree\",0.0174532925199433],AXIS[\"Lat\",NORTH],AXIS[\"Lon\",EAST]]",
       {"dropped AXIS (ESRI's GEOGCS has no place for it)",
        "dropped AXIS (ESRI's GEOGCS has no place for it)"}},
      {"a grid on the north pole of an azimuthal method, as GDAL writes its axes",
       projcs("Lambert_Azimuthal_Equal_Area",
              "PARAMETER[\"latitude_of_center\",90],PARAMETER[\"longitude_of_center\",180]",
              ",AXIS[\"Easting\",SOUTH],AXIS[\"Northing\",SOUTH]"),
       {"read the AXIS directions SOUTH, SOUTH as the east and north of a grid on the north "
        "pole, as GDAL writes them",
        "dropped AXIS (ESRI's PROJCS has no place for it)",
        "dropped AXIS (ESRI's PROJCS has no place for it)"}},
      {"a polar stereographic grid on the south pole, given by its standard parallel",
       projcs("Polar_Stereographic", "PARAMETER[\"latitude_of_origin\",-71]",
              ",AXIS[\"Easting\",NORTH],AXIS[\"Northing\",NORTH]"),
       {"read the AXIS directions NORTH, NORTH as the east and north of a grid on the south "
        "pole, as GDAL writes them",
        "dropped AXIS (ESRI's PROJCS has no place for it)",
        "dropped AXIS (ESRI's PROJCS has no place for it)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = rewriteWkt(c.text);
    ASSERT_TRUE(r.has_value());
    ASSERT_FALSE(r->notWritten) << *r->notWritten;
    EXPECT_EQ(r->text.find("AXIS"), std::string::npos) << r->text;
    std::vector<std::string> changes;
    for (const RewriteChange& change : r->changes)
      if (change.change.find("AXIS") != std::string::npos) changes.push_back(change.change);
    EXPECT_EQ(changes, std::vector<std::string>(c.changes.begin(), c.changes.end()));
  }
}

// ESRI's form reads a prime meridian in degrees. A longitude that is a prime meridian only
// in the GEOGCS's own unit, as OGC's WKT gives it, is written in degrees; one that is a
// prime meridian in degrees, as GDAL and ESRI write it, stays as written.
TEST(EsriWriter, WritesAPrimeMeridianInDegrees) {
  struct Case {
    const char* what;
    const char* primem;
    const char* unit;
    const char* written;  // the PRIMEM as written
    const char* change;   // "" for none
  };
  const Case cases[] = {
      {"Paris in grads, as GeoTools writes it", "PRIMEM[\"Paris\",2.5969213]",
       "UNIT[\"grade\",0.015707963267948967]", "PRIMEM[\"Paris\",2.33722917]",
       "PRIMEM \"Paris\" 2.5969213 written as 2.33722917 (Paris): the file gives it in its "
       "GEOGCS's UNIT \"grade\", ESRI's form in degrees"},
      {"Paris in degrees under grads, as GDAL and ESRI write it", "PRIMEM[\"Paris\",2.33722917]",
       "UNIT[\"Grad\",0.0157079632679489]", "PRIMEM[\"Paris\",2.33722917]", ""},
      {"Paris in degrees to five decimals", "PRIMEM[\"Paris\",2.33723]",
       "UNIT[\"Grad\",0.0157079632679489]", "PRIMEM[\"Paris\",2.33723]", ""},
      {"Paris in grads to six decimals: the degrees of what the file says",
       "PRIMEM[\"Paris\",2.596921]", "UNIT[\"grad\",0.0157079632679489]",
       "PRIMEM[\"Paris\",2.3372289]",
       "PRIMEM \"Paris\" 2.596921 written as 2.3372289 (Paris): the file gives it in its "
       "GEOGCS's UNIT \"grad\", ESRI's form in degrees"},
      {"Lisbon in radians, under another name", "PRIMEM[\"Lisboa\",-0.15938182862188]",
       "UNIT[\"radian\",1]", "PRIMEM[\"Lisboa\",-9.13190611111111]",
       "PRIMEM \"Lisboa\" -0.15938182862188 written as -9.13190611111111 (Lisbon): the file gives "
       "it "
       "in its GEOGCS's UNIT \"radian\", ESRI's form in degrees"},
      {"any longitude under degrees", "PRIMEM[\"Local\",2.5]",
       "UNIT[\"degree\",0.0174532925199433]", "PRIMEM[\"Local\",2.5]", ""},
      {"Greenwich under grads", "PRIMEM[\"Greenwich\",0]", "UNIT[\"grad\",0.0157079632679489]",
       "PRIMEM[\"Greenwich\",0]", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r =
        rewriteWkt(std::string("GEOGCS[\"g\",DATUM[\"d\",SPHEROID[\"s\",6378249.2,293.46602]],") +
                   c.primem + "," + c.unit + "]");
    ASSERT_TRUE(r.has_value());
    ASSERT_FALSE(r->notWritten) << *r->notWritten;
    EXPECT_NE(r->text.find(c.written), std::string::npos) << r->text;
    std::vector<std::string> changes;
    for (const RewriteChange& change : r->changes) changes.push_back(change.change);
    EXPECT_EQ(changes,
              *c.change == '\0' ? std::vector<std::string>{} : std::vector<std::string>{c.change});
  }
}

TEST(EsriWriter, DropsAParameterGivenAgainWithTheSameValue) {
  // A file that names a centre twice, by OGC's name and ESRI's, with one value.
  const auto r = rewriteWkt(
      projcs("Albers_Conic_Equal_Area",
             "PARAMETER[\"longitude_of_center\",-96],PARAMETER[\"Central_Meridian\",-96.0]"));
  ASSERT_TRUE(r.has_value());
  ASSERT_FALSE(r->notWritten) << *r->notWritten;
  EXPECT_NE(r->text.find("PARAMETER[\"Central_Meridian\",-96]"), std::string::npos) << r->text;
  EXPECT_EQ(r->text.find("-96.0"), std::string::npos) << r->text;
  EXPECT_EQ(r->changes.back().change,
            "dropped PARAMETER \"Central_Meridian\" (-96.0): \"Central_Meridian\" is given before "
            "it, with the same value");
}

}  // namespace
}  // namespace prjimport
