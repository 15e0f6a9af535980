// Among catalogue systems that lie as near a converted system without a code, those that the
// file's own names (its GEOGCS's, datum's and spheroid's) name come first, and the nearest
// line says why.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Conversions.h"
#include "ScopedCatalogue.h"
#include "hostref/Identification.h"

namespace {

using testsupport::ScopedCatalogue;

// Datums on the WGS 84 and GRS 1980 spheroids that come before WGS 84 and ETRS89 in
// catalogue order, each with a UTM zone 31N.
const std::string kCatalogue =
    "spheroid\t7030\tS WGS1984\t6378137\t298.257223563\n"
    "spheroid\t7019\tS GRS1980\t6378137\t298.257222101\n"
    "datum\t6130\tD Moznet\t7030\n"
    "datum\t6148\tD Hartebeesthoek 1994\t7030\n"
    "datum\t6326\tD WGS 1984\t7030\n"
    "datum\t1026\tD TWD 1997\t7019\n"
    "datum\t6258\tD ETRS 1989\t7019\n"
    "geographic\t4130\tGCS Moznet\t6130\tGreenwich\t0\tDegree\t0.0174532925199433\n"
    "geographic\t4148\tGCS Hartebeesthoek 1994\t6148\tGreenwich\t0\tDegree\t"
    "0.0174532925199433\n"
    "geographic\t4326\tGCS WGS 1984\t6326\tGreenwich\t0\tDegree\t0.0174532925199433\n"
    "geographic\t3824\tGCS TWD 1997\t1026\tGreenwich\t0\tDegree\t0.0174532925199433\n"
    "geographic\t4258\tGCS ETRS 1989\t6258\tGreenwich\t0\tDegree\t0.0174532925199433\n"
    "projection\t0\tFalse_Easting\tFalse_Northing\tCentral_Meridian\tScale_Factor\t"
    "Latitude_Of_Origin\n"
    "projected\t5001\tMoznet UTM 31N\t4130\t0\tMeter\t1\t500000\t0\t3\t0.9996\t0\n"
    "projected\t5002\tHartebeesthoek UTM 31N\t4148\t0\tMeter\t1\t500000\t0\t3\t0.9996\t0\n"
    "projected\t32631\tWGS 1984 UTM Zone 31N\t4326\t0\tMeter\t1\t500000\t0\t3\t0.9996\t0\n"
    "projected\t5003\tTWD 1997 UTM 31N\t3824\t0\tMeter\t1\t500000\t0\t3\t0.9996\t0\n"
    "projected\t25831\tETRS 1989 UTM Zone 31N\t4258\t0\tMeter\t1\t500000\t0\t3\t0.9996\t0\n"
    "alias\tdatum\t6326\tWGS84\n"
    "alias\tdatum\t6258\tETRS89\n";

// Both spheroids share the semi-major axis 6378137, so the inverse flattening is the only number
// that depends on the spheroid. The names go in as they are; a double quote in one would end its
// string early.
std::string geogcs(const std::string& name, const std::string& datum, const std::string& spheroid) {
  // The test is for the exact text GRS_1980: that gives 298.257222101, and another name gives the
  // WGS 84 value 298.257223563.
  const bool grs80 = spheroid == "GRS_1980";
  return "GEOGCS[\"" + name + "\",DATUM[\"" + datum + "\",SPHEROID[\"" + spheroid +
         "\",6378137.0," + (grs80 ? "298.257222101" : "298.257223563") +
         "]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
}

// The values are those of the projected rows in kCatalogue (500000, 0, 3, 0.9996, 0), so a
// candidate on this projection can differ from the file only through its geographic system. The
// PROJCS name is no row's name, which leaves the GEOGCS, datum and spheroid names to decide among
// equals.
std::string utm31n(const std::string& geographic) {
  return "PROJCS[\"Mine_UTM_31N\"," + geographic +
         ",PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"False_Easting\",500000.0],"
         "PARAMETER[\"False_Northing\",0.0],PARAMETER[\"Central_Meridian\",3.0],"
         "PARAMETER[\"Scale_Factor\",0.9996],PARAMETER[\"Latitude_Of_Origin\",0.0],"
         "UNIT[\"Meter\",1.0]]";
}

struct Case {
  const char* what;
  std::string wkt;
  // Handed to identify as it stands and not read from wkt, so it must be true just when wkt has a
  // PROJCS root.
  bool projected;
  std::vector<int32_t> codes;  // every candidate, in order
  std::string firstLine;       // what the nearest line says of the first
};

// A failed ASSERT returns from this function only, so the loop in the test still goes on to the
// next case.
void expectNearest(const Case& c) {
  SCOPED_TRACE(c.what);
  const auto r = testsupport::convertText(c.wkt);
  ASSERT_TRUE(r.ok);
  // The code is -1 when no system was found. prj carries it for a geographic file too, so one
  // check serves both kinds.
  ASSERT_EQ(r.prj.getTavrixCode(), -1);
  const hostref::Identification found = hostref::identify(r.geo, r.prj, c.projected);
  EXPECT_FALSE(found.whyNoCode.empty());
  std::vector<int32_t> codes;
  for (const hostref::Candidate& candidate : found.candidates) codes.push_back(candidate.code);
  // Comparing whole lists catches a missing or extra candidate as well as a wrong order.
  EXPECT_EQ(codes, c.codes);
  // Guards the index 0 below, which an empty list would not have.
  ASSERT_FALSE(found.candidates.empty());
  EXPECT_EQ(hostref::describeDifferences(found.candidates[0]), c.firstLine);
}

// Nearness ranks before names. For D_Mine_WGS84 on WGS_1984, the systems 4130, 4148 and 4326
// differ in the datum alone, and 3824 and 4258 lie on the other spheroid. The alias WGS84 of datum
// 6326 lifts 4326 to the front of the first three; the others keep their order. Catalogue order is
// the order of the rows, not of the codes: 3824 comes after 4326.
TEST(NearestByName, TheSystemsTheFilesNamesNameComeFirstAmongThoseAsNear) {
  // A named local lives to the end of the test; an unnamed temporary would be gone before the
  // first case ran.
  ScopedCatalogue catalogue(kCatalogue);
  // The catalogue has five systems of each kind and each list holds all five, so a row added to
  // kCatalogue can change the expected lists.
  const Case cases[] = {
      {"a WGS 84 file with an odd datum name: WGS 84 by its datum's alias",
       geogcs("GCS_Odd", "D_Mine_WGS84", "WGS_1984"),
       false,
       {4326, 4130, 4148, 3824, 4258},
       "differs in DATUM (\"D_Mine_WGS84\" vs \"D WGS 1984\"); same spheroid and named by the "
       "file's DATUM \"D_Mine_WGS84\""},
      {"named by the GEOGCS as the catalogue writes it",
       geogcs("GCS_WGS_1984_Local", "D_Local", "WGS_1984"),
       false,
       {4326, 4130, 4148, 3824, 4258},
       "differs in DATUM (\"D_Local\" vs \"D WGS 1984\"); same spheroid and named by the file's "
       "GEOGCS \"GCS_WGS_1984_Local\""},
      {"names that name nothing: catalogue order",
       geogcs("GCS_Odd", "D_Mine", "WGS_1984"),
       false,
       {4130, 4148, 4326, 3824, 4258},
       "differs in DATUM (\"D_Mine\" vs \"D Moznet\")"},
      {"GRS 1980 with an odd datum name: ETRS89 before TWD97, both before the WGS 84 datums",
       geogcs("GCS_Mine", "D_Mine_ETRS89", "GRS_1980"),
       false,
       {4258, 3824, 4130, 4148, 4326},
       "differs in DATUM (\"D_Mine_ETRS89\" vs \"D ETRS 1989\"); same spheroid and named by the "
       "file's DATUM \"D_Mine_ETRS89\""},
      {"a projected WGS 84 file with an odd datum name",
       utm31n(geogcs("GCS_Odd", "D_Mine_WGS84", "WGS_1984")),
       true,
       {32631, 5001, 5002, 5003, 25831},
       "differs in DATUM (\"D_Mine_WGS84\" vs \"D WGS 1984\"); same spheroid and named by the "
       "file's DATUM \"D_Mine_WGS84\""},
      {"a projected ETRS89 file with an odd datum name",
       utm31n(geogcs("GCS_Mine", "D_Mine_ETRS89", "GRS_1980")),
       true,
       {25831, 5003, 5001, 5002, 32631},
       "differs in DATUM (\"D_Mine_ETRS89\" vs \"D ETRS 1989\"); same spheroid and named by the "
       "file's DATUM \"D_Mine_ETRS89\""},
      {"a projected file whose names name nothing: catalogue order",
       utm31n(geogcs("GCS_Odd", "D_Mine", "WGS_1984")),
       true,
       {5001, 5002, 32631, 5003, 25831},
       "differs in DATUM (\"D_Mine\" vs \"D Moznet\")"},
  };
  for (const Case& c : cases) expectNearest(c);
}

// The same in the embedded catalogue, where WGS 84 comes after many datums on its spheroid.
TEST(NearestByName, AWgs84FileWithAnOddDatumNameListsWgs84First) {
  const std::string geographic = geogcs("GCS_Odd", "D_Mine_WGS84", "WGS_1984");
  // One geographic text serves both roots. Zone 31 has its central meridian at 31 * 6 - 183 = 3
  // degrees, the one utm31n writes, hence 32631 on WGS 84.
  for (const bool projected : {false, true}) {
    SCOPED_TRACE(projected ? "projected" : "geographic");
    const auto r = testsupport::convertText(projected ? utm31n(geographic) : geographic);
    ASSERT_TRUE(r.ok);
    const hostref::Identification found = hostref::identify(r.geo, r.prj, projected);
    ASSERT_FALSE(found.candidates.empty());
    EXPECT_EQ(found.candidates[0].code, projected ? 32631 : 4326);
    // Only the part that quotes the file's datum name is looked for, so the rest of the reason may
    // be worded otherwise.
    EXPECT_NE(found.candidates[0].namedBecause.find("DATUM \"D_Mine_WGS84\""), std::string::npos);
    // Starts at 1 because the first candidate is the one with a reason. A reason on a later one
    // would mean that the file's names name that system too.
    for (std::size_t i = 1; i < found.candidates.size(); ++i)
      EXPECT_TRUE(found.candidates[i].namedBecause.empty()) << found.candidates[i].code;
  }
}

}  // namespace
