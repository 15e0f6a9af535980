// Names the converter misses: names that carry their EPSG code, and names written without
// quotes. The second reading reads each as meant, and its answer is the file's.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Conversion.h"
#include "ReportParts.h"
#include "rewrite/CodedNames.h"
#include "rewrite/SecondReading.h"

namespace prjimport {
namespace {

TEST(CodedNames, AreSplitFromTheirCode) {
  struct Case {
    const char* name;
    const char* without;  // nullptr: no code
    int32_t code;
  };
  const Case cases[] = {
      {"World Geodetic System 1984 (EPSG ID 6326)", "World Geodetic System 1984", 6326},
      {"WGS 84 [EPSG ID 7030]", "WGS 84", 7030},
      {"GRS_1980_EPSG_ID_7019", "GRS_1980", 7019},
      {"D_SWEREF99 (epsg id 6619)", "D_SWEREF99", 6619},
      // a line break inside the quotes, which the rewrite drops, parts nothing
      {"WGS 84 (EPSG \r\nID 7030)", "WGS 84", 7030},
      {"WGS 84\r\n(EPSG ID 7030)\r\n", "WGS 84", 7030},
      {"WGS 84 (EPSG ID 7030", nullptr, 0},   // the bracket is not closed
      {"WGS 84 (EPSG ID 7030]", nullptr, 0},  // nor closed by its pair
      {"(EPSG ID 7030)", nullptr, 0},         // a code without a name
      {"WGS 84 EPSG 7030", nullptr, 0},
      {"WGS 84 (EPSG ID )", nullptr, 0},
      {"WGS 84 (EPSG ID 99999999999)", nullptr, 0},  // beyond any code
      {"NAD83 / UTM zone 17N", nullptr, 0},
      {"WGS_1984", nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<CodedName> coded = codedName(c.name);
    if (c.without == nullptr) {
      EXPECT_FALSE(coded.has_value());
      continue;
    }
    ASSERT_TRUE(coded.has_value());
    EXPECT_EQ(coded->name, c.without);
    EXPECT_EQ(coded->code, c.code);
  }
}

// The code of a conversion's system as the report writes it, or "" for none.
std::string codeOf(const Conversion& c) {
  const hostref::SystemInfo* info =
      c.ok ? infoOf(c.projected.getTavrixCode(), holdsProjectedSystem(c.projected)) : nullptr;
  return info == nullptr ? "" : info->authority + ":" + std::to_string(info->authorityCode);
}

bool hasNoteOnEmptyNames(const Conversion& c) {
  for (const std::string& note : c.report.notes)
    if (note.find("without quotes") != std::string::npos) return true;
  return false;
}

// A coded name is found in the name as the rewrite writes it, whatever the file's quotes
// hold that the rewrite changes: the rewrite of a rewrite is itself.
TEST(CodedNames, AreFoundAsTheRewriteWritesThem) {
  const char* const texts[] = {
      // a bracket the rewrite writes as its pair, closing the code
      "GEOGCS [\"WGS 84\", DATUM [\"D_WGS_1984\", SPHEROID [\"WGS 84 (EPSG ID 7030]\", "
      "6378137.0, 298.257223563]], PRIMEM [\"Greenwich\", 0.0], UNIT [\"Degree\", "
      "0.0174532925199433]]",
      // a line break inside the code, which the rewrite leaves out
      "GEOGCS [\"WGS 84\", DATUM [\"D_WGS_1984\", SPHEROID [\"WGS 84 (EPSG \r\nID 7030)\", "
      "6378137.0, 298.257223563]], PRIMEM [\"Greenwich\", 0.0], UNIT [\"Degree\", "
      "0.0174532925199433]]",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const std::optional<EsriRewrite> once = secondReading(text);
    ASSERT_TRUE(once && !once->notWritten);
    EXPECT_EQ(once->text.find("EPSG"), std::string::npos) << once->text;
    const std::optional<EsriRewrite> twice = secondReading(once->text);
    ASSERT_TRUE(twice && !twice->notWritten);
    EXPECT_EQ(twice->text, once->text);
  }
}

TEST(MissedNames, GiveTheSecondReadingsAnswer) {
  struct Case {
    const char* what;
    const char* text;
    bool convertsAsWritten;  // the converter's own answer, which stays the file's status
    const char* code;        // the system the rewrite converts to
    const char* claim;       // the claim the rewrite keeps aside, "" for none
    bool emptyNames;         // the note that the host's objects carry empty names
  };
  const Case cases[] = {
      {"MapInfo's GEOGCS, spaced, with codes in the datum's and spheroid's names",
       R"wkt(GEOGCS [ "WGS 84", DATUM ["World Geodetic System 1984 (EPSG ID 6326)", SPHEROID ["WGS 84 (EPSG ID 7030)", 6378137.0, 298.257223563]], PRIMEM [ "Greenwich", 0.000000 ], UNIT ["Decimal Degree", 0.01745329251994328]])wkt",
       false, "EPSG:4326", "", false},
      {"codes in square brackets, in a file the converter reads without finding a code",
       R"wkt(GEOGCS["WGS 84",DATUM["World Geodetic System 1984 [EPSG ID 6326]",SPHEROID["WGS 84 [EPSG ID 7030]",6378137.0,298.257223563]],PRIMEM["Greenwich",0.0],UNIT["Decimal_Degree",0.0174532925199433]])wkt",
       true, "EPSG:4326", "", false},
      {"MapInfo's PROJCS, its own name carrying the system's code",
       R"wkt(PROJCS [ "NAD83 / UTM zone 17N (EPSG ID 26917)", GEOGCS [ "NAD83", DATUM ["North American Datum 1983 (EPSG ID 6269)", SPHEROID ["GRS 1980 (EPSG ID 7019)", 6378137.0, 298.257222101]], PRIMEM [ "Greenwich", 0.000000 ], UNIT ["Decimal Degree", 0.01745329251994328]], PROJECTION ["Transverse_Mercator"], PARAMETER ["Latitude_Of_Origin", 0.000000], PARAMETER ["Central_Meridian", -81.000000], PARAMETER ["Scale_Factor", 0.999600], PARAMETER ["False_Easting", 500000.000], PARAMETER ["False_Northing", 0.000], UNIT ["Meter", 1.000000000]])wkt",
       false, "EPSG:26917", "EPSG:26917", false},
      {"a code joined by underscores, in a PROJCS the host has no name for",
       R"wkt(PROJCS["SWEREF99_TM",GEOGCS["GCS_SWEREF99",DATUM["D_SWEREF99 (EPSG ID 6619)",SPHEROID["GRS_1980_EPSG_ID_7019",6378137.0,298.257222101]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]],PROJECTION["Transverse Mercator"],PARAMETER["Latitude_Of_Origin",0.0],PARAMETER["Central_Meridian",15.0],PARAMETER["Scale_Factor",0.9996],PARAMETER["False_Easting",500000.0],PARAMETER["False_Northing",0.0],UNIT["Meter",1.0]])wkt",
       false, "EPSG:3006", "", false},
      {"bare names: a GEOGCS the converter reads with every name empty",
       R"wkt(GEOGCS[GCS_WGS_1984,DATUM[D_WGS_1984,SPHEROID[WGS_1984,6378137.0,298.257223563]],PRIMEM[Greenwich,0.0],UNIT[Degree,0.0174532925199433]])wkt",
       true, "EPSG:4326", "", true},
      {"bare names: a PROJCS, whose projection the converter cannot tell",
       R"wkt(PROJCS[NAD_1983_UTM_Zone_17N,GEOGCS[GCS_North_American_1983,DATUM[D_North_American_1983,SPHEROID[GRS_1980,6378137.0,298.257222101]],PRIMEM[Greenwich,0.0],UNIT[Degree,0.0174532925199433]],PROJECTION[Transverse_Mercator],PARAMETER[False_Easting,500000.0],PARAMETER[False_Northing,0.0],PARAMETER[Central_Meridian,-81.0],PARAMETER[Scale_Factor,0.9996],PARAMETER[Latitude_Of_Origin,0.0],UNIT[Meter,1.0]])wkt",
       false, "EPSG:26917", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Conversion conversion = convertText("named.prj", c.text);
    EXPECT_EQ(conversion.ok, c.convertsAsWritten);
    if (conversion.ok) {
      EXPECT_EQ(codeOf(conversion), "");
    }
    ASSERT_TRUE(conversion.rewrite.has_value());
    ASSERT_FALSE(conversion.rewrite->notWritten) << *conversion.rewrite->notWritten;
    ASSERT_NE(conversion.rewritten, nullptr);
    EXPECT_EQ(codeOf(*conversion.rewritten), c.code) << conversion.rewrite->text;
    EXPECT_EQ(conversion.rewrite->text.find("EPSG ID"), std::string::npos);
    const auto& claim = conversion.rewrite->claim;
    EXPECT_EQ(claim ? claim->authority + ":" + claim->code : "", c.claim);
    if (claim) {
      ASSERT_TRUE(conversion.claim.has_value());
      EXPECT_FALSE(conversion.claim->warning()) << conversion.claim->text;
    }
    EXPECT_EQ(hasNoteOnEmptyNames(conversion), c.emptyNames);
  }
}

// Files that convert with a code never pay for the second reading, whatever their names;
// nor does a file whose names the converter reads in full.
TEST(MissedNames, LeaveOtherConvertedFilesAlone) {
  const char* const texts[] = {
      R"wkt(GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137.0,298.257223563]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]])wkt",
      R"wkt(GEOGCS["My own",DATUM["D_Unknown",SPHEROID["Mine",6378100.0,298.1]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]])wkt",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    const Conversion conversion = convertText("plain.prj", text);
    EXPECT_TRUE(conversion.ok);
    EXPECT_FALSE(conversion.rewrite.has_value());
    EXPECT_TRUE(conversion.report.notes.empty());
  }
}

}  // namespace
}  // namespace prjimport
