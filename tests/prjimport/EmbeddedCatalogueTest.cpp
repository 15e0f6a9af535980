// Files as other software and older releases write them, identified against the embedded
// catalogue: the system each names, and what a user is warned of.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ToolRun.h"

namespace {

const std::string kWgs84Datum =
    R"w(DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137.0,298.257223563]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]])w";
const std::string kUtm32Parameters =
    R"w(PROJECTION["Transverse_Mercator"],PARAMETER["False_Easting",500000.0],PARAMETER["False_Northing",0.0],PARAMETER["Central_Meridian",9.0],PARAMETER["Scale_Factor",0.9996],PARAMETER["Latitude_Of_Origin",0.0],UNIT["Meter",1.0]])w";

struct Case {
  const char* what;
  std::string wkt;
  const char* authority;  // of the system found; nullptr when none is
  int code;
  const char* warning;  // a part of a warning the record must carry; nullptr for none at all
};

// One record of prjimport --json for a text on standard input.
nlohmann::json recordOf(const std::string& wkt) {
  const testsupport::ToolRun r = testsupport::runTool({"--json", "-"}, wkt);
  const auto records = testsupport::jsonLines(r.out);
  if (records.size() != 1) return nullptr;
  return records[0];
}

TEST(EmbeddedCatalogue, IdentifiesWhatTheFileNames) {
  const std::vector<Case> cases = {
      // A datum name that a realisation shares: the name means the system of Esri's
      // GCS_WGS_1984, whatever the GEOGCS is called.
      {"GEOGCS named as GDAL names it", R"w(GEOGCS["WGS 84",)w" + kWgs84Datum, "EPSG", 4326,
       nullptr},
      {"UTM 32N on an unknown GEOGCS name",
       R"w(PROJCS["WGS_84_UTM_zone_32N",GEOGCS["GCS_unknown",)w" + kWgs84Datum + "," +
           kUtm32Parameters,
       "EPSG", 32632, nullptr},
      {"NTF (Paris) in grads",
       R"w(GEOGCS["NTF (Paris)",DATUM["D_NTF",SPHEROID["Clarke_1880_IGN",6378249.2,293.4660212936265]],PRIMEM["Paris",2.33722917],UNIT["Grad",0.01570796326794897]])w",
       "EPSG", 4807, nullptr},
      // Datum spellings of other software.
      {"datum WGS84",
       R"w(GEOGCS["GCS_WGS84",DATUM["WGS84",SPHEROID["WGS84",6378137,298.257223563]],PRIMEM["Greenwich",0],UNIT["Degree",0.017453292519943295]])w",
       "EPSG", 4326, nullptr},
      {"datum NAD83",
       R"w(GEOGCS["NAD83 geographic",DATUM["NAD83",SPHEROID["GRS_1980",6378137,298.257222101]],PRIMEM["Greenwich",0],UNIT["Degree",0.017453292519943295]])w",
       "EPSG", 4269, nullptr},
      {"datum ETRS89, which EPSG's alias table also gives IRENET95",
       R"w(GEOGCS["ETRS89 geographic",DATUM["ETRS89",SPHEROID["GRS_1980",6378137,298.257222101]],PRIMEM["Greenwich",0],UNIT["Degree",0.017453292519943295]])w",
       "EPSG", 4258, nullptr},
      {"datum D_NAD27",
       R"w(GEOGCS["NAD27 geographic",DATUM["D_NAD27",SPHEROID["Clarke_1866",6378206.4,294.9786982]],PRIMEM["Greenwich",0],UNIT["Degree",0.017453292519943295]])w",
       "EPSG", 4267, nullptr},
      // An EPSG system that Esri writes with a projection of the name table, where PROJ
      // writes another.
      {"UPS North as Esri writes it",
       R"w(PROJCS["UPS_North",GEOGCS["GCS_WGS_1984",)w" + kWgs84Datum +
           R"w(,PROJECTION["Stereographic"],PARAMETER["False_Easting",2000000.0],PARAMETER["False_Northing",2000000.0],PARAMETER["Central_Meridian",0.0],PARAMETER["Scale_Factor",0.994],PARAMETER["Latitude_Of_Origin",90.0],UNIT["Meter",1.0]])w",
       "EPSG", 32661, nullptr},
      // Esri's old 20002 is not EPSG's 20002 (MWC18 Grid, Manchester).
      {"Esri's old Pulkovo 1995 zone 2",
       R"w(PROJCS["Pulkovo_1995_GK_Zone_2",GEOGCS["GCS_Pulkovo_1995",DATUM["D_Pulkovo_1995",SPHEROID["Krasovsky_1940",6378245.0,298.3]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]],PROJECTION["Gauss_Kruger"],PARAMETER["False_Easting",2500000.0],PARAMETER["False_Northing",0.0],PARAMETER["Central_Meridian",9.0],PARAMETER["Scale_Factor",1.0],PARAMETER["Latitude_Of_Origin",0.0],UNIT["Meter",1.0]])w",
       nullptr, 0, nullptr},
      // Esri's old 20003 is its own: EPSG has no 20003.
      {"Esri's Pulkovo 1995 zone 3, which its newest list leaves out",
       R"w(PROJCS["Pulkovo_1995_GK_Zone_3",GEOGCS["GCS_Pulkovo_1995",DATUM["D_Pulkovo_1995",SPHEROID["Krasovsky_1940",6378245.0,298.3]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]],PROJECTION["Gauss_Kruger"],PARAMETER["False_Easting",3500000.0],PARAMETER["False_Northing",0.0],PARAMETER["Central_Meridian",15.0],PARAMETER["Scale_Factor",1.0],PARAMETER["Latitude_Of_Origin",0.0],UNIT["Meter",1.0]])w",
       "ESRI", 20003, nullptr},
      // Esri's systems whose codes do not fit the converter's 16 bits, and one on such a
      // system.
      {"ESRI geographic code above 65535",
       R"w(GEOGCS["GCS_Voirol_Unifie_1960_Degree",DATUM["D_Voirol_Unifie_1960",SPHEROID["Clarke_1880_RGS",6378249.145,293.465]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]])w",
       "ESRI", 104305, "ESRI:104305 \"GCS_Voirol_Unifie_1960_Degree\" is deprecated"},
      // A name that PROJ writes for a live system and Esri gave its deprecated system of the
      // same definition (ESRI:104011, withdrawn since EPSG published it) finds the live one.
      {"a realisation of WGS 84 as PROJ and Esri name it",
       R"w(GEOGCS["WGS_1984_(G730)",DATUM["World_Geodetic_System_1984_(G730)",SPHEROID["WGS_1984",6378137.0,298.257223563]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]])w",
       "EPSG", 9053, nullptr},
      {"NAD83(FBN) as PROJ names it, which Esri gave the deprecated EPSG:8449",
       R"w(GEOGCS["NAD_1983_(FBN)",DATUM["NAD_1983_(Federal_Base_Network)",SPHEROID["GRS_1980",6378137.0,298.257222101]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]])w",
       "EPSG", 8860, nullptr},
      {"ESRI projected system on such a geographic system",
       R"w(PROJCS["D48_Slovenia_TM",GEOGCS["GCS_D48",DATUM["D_D48",SPHEROID["Bessel_1841",6377397.155,299.1528128]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]],PROJECTION["Transverse_Mercator"],PARAMETER["False_Easting",500000.0],PARAMETER["False_Northing",-5000000.0],PARAMETER["Central_Meridian",15.0],PARAMETER["Scale_Factor",0.9999],PARAMETER["Latitude_Of_Origin",0.0],UNIT["Meter",1.0]])w",
       "ESRI", 102060, nullptr},
      // A tie among identical definitions goes to the system the name's distinctive word
      // names.
      {"ETRS-TM35FIN under another name",
       R"w(PROJCS["ETRF89_ETRS_TM35FIN",GEOGCS["GCS_ETRS_1989",DATUM["D_ETRS_1989",SPHEROID["GRS_1980",6378137.0,298.257222101]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]],PROJECTION["Transverse_Mercator"],PARAMETER["False_Easting",500000.0],PARAMETER["False_Northing",0.0],PARAMETER["Central_Meridian",27.0],PARAMETER["Scale_Factor",0.9996],PARAMETER["Latitude_Of_Origin",0.0],UNIT["Meter",1.0]])w",
       "EPSG", 3067, nullptr},
      // What the user is told beside the system found.
      {"a sphere of another radius, found whole by name",
       R"w(GEOGCS["GCS_Sphere",DATUM["D_Sphere",SPHEROID["Sphere",6371200.0,0.0]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]])w",
       "EPSG", 4035, "replaced the file's semi-major axis 6371200 with 6371000"},
      {"a name of a system the host cannot hold",
       R"w(PROJCS["WGS_84_Pseudo_Mercator",GEOGCS["GCS_WGS_1984",)w" + kWgs84Datum + R"w(,PROJECTION["Mercator"],PARAMETER["False_Easting",0.0],PARAMETER["False_Northing",0.0],PARAMETER["Central_Meridian",0.0],PARAMETER["Standard_Parallel_1",0.0],UNIT["Meter",1.0]])w",
       "EPSG", 3395, "names EPSG:3857"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const nlohmann::json record = recordOf(c.wkt);
    ASSERT_TRUE(record.is_object());
    ASSERT_EQ(record["ok"], true) << record.dump();
    if (c.authority == nullptr) {
      EXPECT_TRUE(record["crs"].is_null()) << record["crs"].dump();
      EXPECT_EQ(record["projected"]["tavrix_code"], -1);
    } else {
      ASSERT_TRUE(record["crs"].is_object()) << record.dump();
      EXPECT_EQ(record["crs"]["authority"], c.authority);
      EXPECT_EQ(record["crs"]["code"], c.code);
    }
    if (c.warning == nullptr) {
      EXPECT_FALSE(record.contains("warnings")) << record["warnings"].dump();
      continue;
    }
    ASSERT_TRUE(record.contains("warnings"));
    bool found = false;
    for (const auto& w : record["warnings"])
      found = found || w.get<std::string>().find(c.warning) != std::string::npos;
    EXPECT_TRUE(found) << record["warnings"].dump();
  }
}

TEST(EmbeddedCatalogue, ADeprecatedSystemNamesItsReplacement) {
  const nlohmann::json record = recordOf(
      R"w(GEOGCS["GCS_Sphere",DATUM["D_Sphere",SPHEROID["Sphere",6371000.0,0.0]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]])w");
  ASSERT_TRUE(record.is_object());
  ASSERT_TRUE(record["crs"].is_object()) << record.dump();
  EXPECT_EQ(record["crs"]["code"], 4035);
  EXPECT_EQ(record["crs"]["deprecated"], true);
  ASSERT_TRUE(record["crs"].contains("replaced_by"));
  EXPECT_EQ(record["crs"]["replaced_by"][0]["authority"], "EPSG");
  EXPECT_EQ(record["crs"]["replaced_by"][0]["code"], 4047);
}

}  // namespace
