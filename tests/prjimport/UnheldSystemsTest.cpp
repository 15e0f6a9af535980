// Files of a projection the host has no type for, named by the catalogue's systems that the
// host cannot hold: as ESRI and GDAL write them, with the code each must be named by, where
// the record names it, and what the summary and --esri-wkt say.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "ToolRun.h"

namespace {

using testsupport::jsonLines;

// The GEOGCS part shared by the first case and the shifted definition in
// AnotherDefinitionIsNotNamed, so that those two files differ in their projected part alone. It
// must stay above kCases, whose initializer reads it: objects in one source file are initialized
// in the order of their definitions.
const std::string kEsriGeographicAmersfoort =
    "GEOGCS[\"GCS_Amersfoort\",DATUM[\"D_Amersfoort\",SPHEROID[\"Bessel_1841\",6377397.155,"
    "299.1528128]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";

struct Case {
  const char* what;
  // A std::string, not a const char* like its neighbours, because the first case is joined from
  // pieces at start-up.
  std::string text;
  const char* authority;
  int code;
  const char* member;  // where the record names it: "crs", or "rewrite" for rewrite.crs
};

// The cases work partly in pairs. RD New appears with a latitude of origin of 52.15616055555555
// and of 52.1561605555556, and both must give 28992, so the last digits may not decide. The two
// Krovak files differ, names aside, in X_Scale, Y_Scale and XY_Plane_Rotation: with them the code
// is 5514, without them 5513. Web Mercator must give 3857 both from its own projection name and
// from Mercator_1SP with a PROJ string. TheSummaryNamesTheSystemFirst uses the entry at index 0,
// so new cases belong after it.
const Case kCases[] = {
    {"Amersfoort RD New as Esri writes it",
     "PROJCS[\"RD_New\"," + kEsriGeographicAmersfoort +
         ",PROJECTION[\"Double_Stereographic\"],PARAMETER[\"False_Easting\",155000.0],"
         "PARAMETER[\"False_Northing\",463000.0],PARAMETER[\"Central_Meridian\",5.38763888888889],"
         "PARAMETER[\"Scale_Factor\",0.9999079],PARAMETER[\"Latitude_Of_Origin\",52.15616055555555]"
         ","
         "UNIT[\"Meter\",1.0]]",
     "EPSG", 28992, "crs"},
    {"Amersfoort RD New as GDAL writes it, OGC's method name",
     "PROJCS[\"Amersfoort / RD New\",GEOGCS[\"Amersfoort\",DATUM[\"Amersfoort\",SPHEROID["
     "\"Bessel 1841\",6377397.155,299.1528128,AUTHORITY[\"EPSG\",\"7004\"]],AUTHORITY[\"EPSG\","
     "\"6289\"]],PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433],AUTHORITY[\"EPSG\","
     "\"4289\"]],PROJECTION[\"Oblique_Stereographic\"],PARAMETER[\"latitude_of_origin\","
     "52.1561605555556],PARAMETER[\"central_meridian\",5.38763888888889],PARAMETER["
     "\"scale_factor\",0.9999079],PARAMETER[\"false_easting\",155000],PARAMETER["
     "\"false_northing\",463000],UNIT[\"metre\",1],AXIS[\"Easting\",EAST],AXIS[\"Northing\","
     "NORTH],AUTHORITY[\"EPSG\",\"28992\"]]",
     "EPSG", 28992, "rewrite"},
    {"CH1903+ LV95, Hotine azimuth centre",
     "PROJCS[\"CH1903+_LV95\",GEOGCS[\"GCS_CH1903+\",DATUM[\"D_CH1903+\",SPHEROID["
     "\"Bessel_1841\",6377397.155,299.1528128]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\","
     "0.0174532925199433]],PROJECTION[\"Hotine_Oblique_Mercator_Azimuth_Center\"],PARAMETER["
     "\"False_Easting\",2600000.0],PARAMETER[\"False_Northing\",1200000.0],PARAMETER["
     "\"Scale_Factor\",1.0],PARAMETER[\"Azimuth\",90.0],PARAMETER[\"Longitude_Of_Center\","
     "7.439583333333333],PARAMETER[\"Latitude_Of_Center\",46.95240555555556],UNIT[\"Meter\","
     "1.0]]",
     "EPSG", 2056, "crs"},
    {"CH1903 LV03 with a vertical system after it",
     "PROJCS[\"CH1903_LV03\",GEOGCS[\"GCS_CH1903\",DATUM[\"D_CH1903\",SPHEROID[\"Bessel_1841\","
     "6377397.155,299.1528128]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]],"
     "PROJECTION[\"Hotine_Oblique_Mercator_Azimuth_Center\"],PARAMETER[\"False_Easting\","
     "600000.0],PARAMETER[\"False_Northing\",200000.0],PARAMETER[\"Scale_Factor\",1.0],"
     "PARAMETER[\"Azimuth\",90.0],PARAMETER[\"Longitude_Of_Center\",7.439583333333333],"
     "PARAMETER[\"Latitude_Of_Center\",46.95240555555556],UNIT[\"Meter\",1.0]],VERTCS["
     "\"LN_1902\",VDATUM[\"Landesnivellement_1902\"],PARAMETER[\"Vertical_Shift\",0.0],"
     "PARAMETER[\"Direction\",1.0],UNIT[\"Meter\",1.0]]",
     "EPSG", 21781, "rewrite"},
    {"Web Mercator, auxiliary sphere",
     "PROJCS[\"WGS_1984_Web_Mercator_Auxiliary_Sphere\",GEOGCS[\"GCS_WGS_1984\",DATUM["
     "\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],PRIMEM[\"Greenwich\",0.0],"
     "UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Mercator_Auxiliary_Sphere\"],PARAMETER["
     "\"False_Easting\",0.0],PARAMETER[\"False_Northing\",0.0],PARAMETER[\"Central_Meridian\","
     "0.0],PARAMETER[\"Standard_Parallel_1\",0.0],PARAMETER[\"Auxiliary_Sphere_Type\",0.0],"
     "UNIT[\"Meter\",1.0]]",
     "EPSG", 3857, "crs"},
    {"GDAL's Web Mercator, the PROJ string making the ellipsoid a sphere",
     "PROJCS[\"WGS 84 / Pseudo-Mercator\",GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\",SPHEROID["
     "\"WGS 84\",6378137,298.257223563,AUTHORITY[\"EPSG\",\"7030\"]],AUTHORITY[\"EPSG\",\"6326\"]],"
     "PRIMEM[\"Greenwich\",0,AUTHORITY[\"EPSG\",\"8901\"]],UNIT[\"degree\",0.0174532925199433,"
     "AUTHORITY[\"EPSG\",\"9122\"]],AUTHORITY[\"EPSG\",\"4326\"]],PROJECTION[\"Mercator_1SP\"],"
     "PARAMETER[\"central_meridian\",0],PARAMETER[\"scale_factor\",1],PARAMETER["
     "\"false_easting\",0],PARAMETER[\"false_northing\",0],UNIT[\"metre\",1,AUTHORITY[\"EPSG\","
     "\"9001\"]],AXIS[\"X\",EAST],AXIS[\"Y\",NORTH],EXTENSION[\"PROJ4\",\"+proj=merc "
     "+a=6378137 +b=6378137 +lat_ts=0.0 +lon_0=0.0 +x_0=0.0 +y_0=0 +k=1.0 +units=m "
     "+nadgrids=@null +wktext +no_defs\"],AUTHORITY[\"EPSG\",\"3857\"]]",
     "EPSG", 3857, "crs"},
    {"New Zealand Map Grid",
     "PROJCS[\"GD_1949_New_Zealand_Map_Grid\",GEOGCS[\"GCS_New_Zealand_1949\",DATUM["
     "\"D_New_Zealand_1949\",SPHEROID[\"International_1924\",6378388.0,297.0]],PRIMEM["
     "\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]],PROJECTION["
     "\"New_Zealand_Map_Grid\"],PARAMETER[\"False_Easting\",2510000.0],PARAMETER["
     "\"False_Northing\",6023150.0],PARAMETER[\"Longitude_Of_Origin\",173.0],PARAMETER["
     "\"Latitude_Of_Origin\",-41.0],UNIT[\"Meter\",1.0]]",
     "EPSG", 27200, "crs"},
    {"Krovak East North as Esri writes it",
     "PROJCS[\"S-JTSK_Krovak_East_North\",GEOGCS[\"GCS_S_JTSK\",DATUM[\"D_S_JTSK\",SPHEROID["
     "\"Bessel_1841\",6377397.155,299.1528128]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\","
     "0.0174532925199433]],PROJECTION[\"Krovak\"],PARAMETER[\"False_Easting\",0.0],PARAMETER["
     "\"False_Northing\",0.0],PARAMETER[\"Pseudo_Standard_Parallel_1\",78.5],PARAMETER["
     "\"Scale_Factor\",0.9999],PARAMETER[\"Azimuth\",30.28813975277778],PARAMETER["
     "\"Longitude_Of_Center\",24.83333333333333],PARAMETER[\"Latitude_Of_Center\",49.5],"
     "PARAMETER[\"X_Scale\",-1.0],PARAMETER[\"Y_Scale\",1.0],PARAMETER[\"XY_Plane_Rotation\","
     "90.0],UNIT[\"Meter\",1.0]]",
     "EPSG", 5514, "crs"},
    {"Krovak without its axes' scales: the south-west grid",
     "PROJCS[\"S-JTSK_Krovak\",GEOGCS[\"GCS_S_JTSK\",DATUM[\"D_S_JTSK\",SPHEROID["
     "\"Bessel_1841\",6377397.155,299.1528128]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\","
     "0.0174532925199433]],PROJECTION[\"Krovak\"],PARAMETER[\"False_Easting\",0.0],PARAMETER["
     "\"False_Northing\",0.0],PARAMETER[\"Pseudo_Standard_Parallel_1\",78.5],PARAMETER["
     "\"Scale_Factor\",0.9999],PARAMETER[\"Azimuth\",30.28813975277778],PARAMETER["
     "\"Longitude_Of_Center\",24.83333333333333],PARAMETER[\"Latitude_Of_Center\",49.5],"
     "UNIT[\"Meter\",1.0]]",
     "EPSG", 5513, "crs"},
    {"Behrmann, its standard parallel written",
     "PROJCS[\"World_Behrmann\",GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID["
     "\"WGS_1984\",6378137.0,298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\","
     "0.0174532925199433]],PROJECTION[\"Behrmann\"],PARAMETER[\"False_Easting\",0.0],PARAMETER["
     "\"False_Northing\",0.0],PARAMETER[\"Central_Meridian\",0.0],PARAMETER["
     "\"Standard_Parallel_1\",30.0],UNIT[\"Meter\",1.0]]",
     "ESRI", 54017, "crs"},
};

// Returns a reference into record, so the record must outlive it; a temporary must not be passed.
// at() throws when a key is absent, so a record without the expected rewrite fails the test. Any
// member other than "crs" is looked up under rewrite.
const nlohmann::json& crsOf(const nlohmann::json& record, const std::string& member) {
  return member == "crs" ? record.at("crs") : record.at("rewrite").at("crs");
}

TEST(UnheldSystems, FilesAreNamedByTheSystemTheyDefine) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const testsupport::ToolRun r = testsupport::runTool({"--json", "-"}, c.text);
    // Naming the system does not make the run a success: the status stays 1 and ok stays false,
    // even where crs is filled in.
    EXPECT_EQ(r.status, 1) << "the host still cannot import it";
    const nlohmann::json record = jsonLines(r.out).at(0);
    EXPECT_EQ(record["ok"], false);
    const nlohmann::json& crs = crsOf(record, c.member);
    // The fields below can be looked up only in an object; on a null crs the lookup would throw.
    // ASSERT leaves the whole test, so the cases after a failing one are not run.
    ASSERT_TRUE(crs.is_object()) << r.out;
    EXPECT_EQ(crs["authority"], c.authority);
    EXPECT_EQ(crs["code"], c.code);
    EXPECT_EQ(crs["host_can_hold"], false);
    EXPECT_FALSE(crs["area"].is_null());
  }
}

// The counterpart of the first case: the name RD_New, the datum and the other parameters stay the
// same, and False_Easting goes from 155000.0 to 156000.0. A lookup that went by the name would
// still answer 28992.
TEST(UnheldSystems, AnotherDefinitionIsNotNamed) {
  // RD New with its false easting 1 km off is no system of the catalogue.
  const std::string shifted =
      "PROJCS[\"RD_New\"," + kEsriGeographicAmersfoort +
      ",PROJECTION[\"Double_Stereographic\"],PARAMETER[\"False_Easting\",156000.0],"
      "PARAMETER[\"False_Northing\",463000.0],PARAMETER[\"Central_Meridian\",5.38763888888889],"
      "PARAMETER[\"Scale_Factor\",0.9999079],PARAMETER[\"Latitude_Of_Origin\",52.15616055555555],"
      "UNIT[\"Meter\",1.0]]";
  const testsupport::ToolRun r = testsupport::runTool({"--json", "-"}, shifted);
  // The crs key must be present and null: at() throws if the record leaves it out.
  EXPECT_TRUE(jsonLines(r.out).at(0).at("crs").is_null()) << r.out;
}

// For a system the host holds, host_can_hold is absent rather than true, so a reader of the
// records has to test for the key before its value.
TEST(UnheldSystems, HeldSystemsSayNothingOfHolding) {
  // Zone 32 has its central meridian at 6 * 32 - 183 = 9 degrees, and its northern code is 32600 +
  // 32 = 32632.
  const std::string utm =
      "PROJCS[\"WGS_1984_UTM_Zone_32N\",GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID["
      "\"WGS_1984\",6378137.0,298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\","
      "0.0174532925199433]],PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"False_Easting\","
      "500000.0],PARAMETER[\"False_Northing\",0.0],PARAMETER[\"Central_Meridian\",9.0],"
      "PARAMETER[\"Scale_Factor\",0.9996],PARAMETER[\"Latitude_Of_Origin\",0.0],UNIT[\"Meter\","
      "1.0]]";
  const testsupport::ToolRun r = testsupport::runTool({"--json", "-"}, utm);
  // Copied, not bound by reference: the vector that jsonLines returns is gone at the end of this
  // statement.
  const nlohmann::json crs = jsonLines(r.out).at(0).at("crs");
  EXPECT_EQ(crs["code"], 32632);
  EXPECT_FALSE(crs.contains("host_can_hold"));
}

TEST(UnheldSystems, TheSummaryNamesTheSystemFirst) {
  const testsupport::ToolRun r = testsupport::runTool({"-"}, kCases[0].text);
  EXPECT_EQ(r.status, 1);
  // Just the first line is compared. It gives the catalogue's name, "Amersfoort / RD New", where
  // the file says RD_New, but the projection as the file spells it. The three escaped bytes are a
  // dash in UTF-8. Without a line break, find gives npos and substr the whole output.
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
            "-: EPSG:28992 Amersfoort / RD New \xE2\x80\x94 the host has no projection type for "
            "Double_Stereographic");
}

// Writing the definition succeeds with status 0 although the host cannot import it. The warning
// goes to standard error, which leaves standard output as the bare WKT.
TEST(UnheldSystems, EsriWktWritesTheSystemAndSaysTheHostCannotImportIt) {
  const testsupport::ToolRun r = testsupport::runTool({"--esri-wkt", "28992"});
  EXPECT_EQ(r.status, 0);
  // Compared byte for byte, with one line break at the end. Whole numbers are written without a
  // fraction, 155000 where the first case has 155000.0.
  EXPECT_EQ(r.out,
            "PROJCS[\"RD_New\",GEOGCS[\"GCS_Amersfoort\",DATUM[\"D_Amersfoort\",SPHEROID["
            "\"Bessel_1841\",6377397.155,299.1528128]],PRIMEM[\"Greenwich\",0],UNIT[\"Degree\","
            "0.0174532925199433]],PROJECTION[\"Double_Stereographic\"],PARAMETER["
            "\"False_Easting\",155000],PARAMETER[\"False_Northing\",463000],PARAMETER["
            "\"Central_Meridian\",5.38763888888889],PARAMETER[\"Scale_Factor\",0.9999079],"
            "PARAMETER[\"Latitude_Of_Origin\",52.15616055555555],UNIT[\"Meter\",1]]\n");
  EXPECT_NE(r.err.find("the host cannot import it"), std::string::npos) << r.err;
  // What --esri-wkt writes names the same system again.
  const testsupport::ToolRun again = testsupport::runTool({"--json", "-"}, r.out);
  // The output is fed back as it came, final line break included, so this also shows that the
  // shorter number forms still match the catalogue.
  EXPECT_EQ(jsonLines(again.out).at(0).at("crs").at("code"), 28992);
}

}  // namespace
