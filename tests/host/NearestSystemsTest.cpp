// What identification says of the catalogue systems near a converted one that matches none:
// which come first, and which of their values differ.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Conversions.h"
#include "ScopedCatalogue.h"
#include "host/PrjBaseAPI.h"
#include "hostref/Identification.h"

namespace {

using testsupport::ScopedCatalogue;

// Transverse Mercator zones around 9°E north and south, a TM at 6°E and one at 27°E, zone
// 32N on another datum, and Lambert-93 with its parallels as EPSG orders them.
const std::string kCatalogue =
    "spheroid\t7030\tS WGS1984\t6378137\t298.257223563\n"
    "spheroid\t7019\tS GRS1980\t6378137\t298.257222101\n"
    "datum\t6326\tD WGS 1984\t7030\n"
    "datum\t6258\tD ETRS 1989\t7019\n"
    "datum\t6171\tD RGF 1993\t7019\n"
    "geographic\t4326\tGCS WGS 1984\t6326\tGreenwich\t0\tDegree\t0.0174532925199433\n"
    "geographic\t4258\tGCS ETRS 1989\t6258\tGreenwich\t0\tDegree\t0.0174532925199433\n"
    "geographic\t4171\tGCS RGF 1993\t6171\tGreenwich\t0\tDegree\t0.0174532925199433\n"
    "projection\t0\tFalse_Easting\tFalse_Northing\tCentral_Meridian\tScale_Factor\t"
    "Latitude_Of_Origin\n"
    "projection\t15\tFalse_Easting\tFalse_Northing\tCentral_Meridian\tStandard_Parallel_1\t"
    "Standard_Parallel_2\tScale_Factor\tLatitude_Of_Origin\n"
    "projected\t4037\tWGS 1984 TMzn35N\t4326\t0\tMeter\t1\t500000\t0\t27\t0.9996\t0\n"
    "projected\t32732\tWGS 1984 UTM Zone 32S\t4326\t0\tMeter\t1\t500000\t10000000\t9\t0.9996\t0\n"
    "projected\t25832\tETRS 1989 UTM Zone 32N\t4258\t0\tMeter\t1\t500000\t0\t9\t0.9996\t0\n"
    "projected\t32634\tWGS 1984 UTM Zone 34N\t4326\t0\tMeter\t1\t500000\t0\t21\t0.9996\t0\n"
    "projected\t32633\tWGS 1984 UTM Zone 33N\t4326\t0\tMeter\t1\t500000\t0\t15\t0.9996\t0\n"
    "projected\t2311\tWGS 1984 TM 6 NE\t4326\t0\tMeter\t1\t500000\t0\t6\t0.9996\t0\n"
    "projected\t32630\tWGS 1984 UTM Zone 30N\t4326\t0\tMeter\t1\t500000\t0\t-3\t0.9996\t0\n"
    "projected\t32631\tWGS 1984 UTM Zone 31N\t4326\t0\tMeter\t1\t500000\t0\t3\t0.9996\t0\n"
    "projected\t32632\tWGS 1984 UTM Zone 32N\t4326\t0\tMeter\t1\t500000\t0\t9\t0.9996\t0\n"
    "projected\t2154\tRGF 1993 Lambert 93\t4171\t15\tMeter\t1\t700000\t6600000\t3\t49\t44\t1\t"
    "46.5\n"
    "projected\t2192\tED 1950 France EuroLambert\t4171\t15\tMeter\t1\t600000\t2200000\t2."
    "337229166666667\t46.8\t46.8\t0.99987742\t46.8\n";

const std::string kWgs84 =
    "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
    "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";

TEST(NearestSystems, ComeInOrderOfDistanceAndNameWhatDiffers) {
  ScopedCatalogue catalogue(kCatalogue);
  struct Case {
    const char* what;
    std::string wkt;
    std::vector<int32_t> first;        // the first candidates, in order
    std::vector<std::string> differs;  // the fields the first one differs in
  };
  const Case cases[] = {
      {"zone 32N one metre off east: the zones beside it before those farther away",
       "PROJCS[\"WGS_1984_UTM_Zone_32N\"," + kWgs84 +
           ",PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"False_Easting\",500001.0],"
           "PARAMETER[\"False_Northing\",0.0],PARAMETER[\"Central_Meridian\",9.0],"
           "PARAMETER[\"Scale_Factor\",0.9996],PARAMETER[\"Latitude_Of_Origin\",0.0],"
           "UNIT[\"Meter\",1.0]]",
       {32632, 2311, 32633, 32631, 32634},  // ties in catalogue order
       {"False_Easting"}},
      {"zone 32N 100 m off north: 32N before 32S, 10000 km away",
       "PROJCS[\"WGS_1984_UTM_Zone_32N\"," + kWgs84 +
           ",PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"False_Easting\",500000.0],"
           "PARAMETER[\"False_Northing\",100.0],PARAMETER[\"Central_Meridian\",9.0],"
           "PARAMETER[\"Scale_Factor\",0.9996],PARAMETER[\"Latitude_Of_Origin\",0.0],"
           "UNIT[\"Meter\",1.0]]",
       {32632, 32732},
       {"False_Northing"}},
      {"Lambert-93 with its parallels the other way round and another false easting",
       "PROJCS[\"RGF_1993_Lambert_93\",GEOGCS[\"GCS_RGF_1993\",DATUM[\"D_RGF_1993\","
       "SPHEROID[\"GRS_1980\",6378137.0,298.257222101]],PRIMEM[\"Greenwich\",0.0],"
       "UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Lambert_Conformal_Conic\"],"
       "PARAMETER[\"False_Easting\",700100.0],PARAMETER[\"False_Northing\",6600000.0],"
       "PARAMETER[\"Central_Meridian\",3.0],PARAMETER[\"Standard_Parallel_1\",44.0],"
       "PARAMETER[\"Standard_Parallel_2\",49.0],PARAMETER[\"Scale_Factor\",1.0],"
       "PARAMETER[\"Latitude_Of_Origin\",46.5],UNIT[\"Meter\",1.0]]",
       {2154, 2192},
       {"False_Easting"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = testsupport::convertText(c.wkt);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.prj.getTavrixCode(), -1);
    const hostref::Identification found = hostref::identify(r.geo, r.prj, true);
    EXPECT_FALSE(found.whyNoCode.empty());
    std::vector<int32_t> codes;
    for (const hostref::Candidate& candidate : found.candidates) codes.push_back(candidate.code);
    ASSERT_GE(codes.size(), c.first.size());
    codes.resize(c.first.size());
    EXPECT_EQ(codes, c.first);
    std::vector<std::string> fields;
    for (const hostref::Difference& d : found.candidates[0].differs) fields.push_back(d.field);
    EXPECT_EQ(fields, c.differs);
  }
}

TEST(NearestSystems, ParallelsWrittenTheOtherWayRoundCompareCrosswise) {
  ScopedCatalogue catalogue(kCatalogue);
  // One parallel off: the other agrees with its counterpart across the pair.
  const auto r = testsupport::convertText(
      "PROJCS[\"RGF_1993_Lambert_93\",GEOGCS[\"GCS_RGF_1993\",DATUM[\"D_RGF_1993\","
      "SPHEROID[\"GRS_1980\",6378137.0,298.257222101]],PRIMEM[\"Greenwich\",0.0],"
      "UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Lambert_Conformal_Conic\"],"
      "PARAMETER[\"False_Easting\",700000.0],PARAMETER[\"False_Northing\",6600000.0],"
      "PARAMETER[\"Central_Meridian\",3.0],PARAMETER[\"Standard_Parallel_1\",44.5],"
      "PARAMETER[\"Standard_Parallel_2\",49.0],PARAMETER[\"Scale_Factor\",1.0],"
      "PARAMETER[\"Latitude_Of_Origin\",46.5],UNIT[\"Meter\",1.0]]");
  ASSERT_TRUE(r.ok);
  const hostref::Identification found = hostref::identify(r.geo, r.prj, true);
  ASSERT_FALSE(found.candidates.empty());
  EXPECT_EQ(found.candidates[0].code, 2154);
  EXPECT_EQ(hostref::describeDifferences(found.candidates[0]),
            "differs in Standard_Parallel_1 (44.5 vs 44)");
}

// A catalogue of WGS 84 alone, to which a test adds one projection type and its rows.
const std::string kWgs84Only =
    "spheroid\t7030\tS WGS1984\t6378137\t298.257223563\n"
    "datum\t6326\tD WGS 1984\t7030\n"
    "geographic\t4326\tGCS WGS 1984\t6326\tGreenwich\t0\tDegree\t0.0174532925199433\n";

// The nearest systems of a projected system on WGS 84 of the given type, linear unit and
// values, which the lookup must find no code for.
hostref::Identification nearestOnWgs84(int32_t type, double unit,
                                       const std::vector<double>& values) {
  GeoCoorSys geo;
  PrjBaseAPI::LoadGeoCoorSys(geo, 4326);
  PrjCoorSys prj;
  prj.putProjectionType(type);
  prj.putUnit(unit);
  for (const double v : values) prj.AddParameter(v);
  prj.putTavrixCode(PrjBaseAPI::FindProjectionSystemByParameters(prj, geo));
  EXPECT_EQ(prj.getTavrixCode(), -1);
  return hostref::identify(geo, prj, true);
}

std::vector<int32_t> codesOf(const hostref::Identification& found) {
  std::vector<int32_t> codes;
  for (const hostref::Candidate& candidate : found.candidates) codes.push_back(candidate.code);
  return codes;
}

// When five systems lie within one differing field, a sixth that agrees in all but one value
// is found among the rows near the file's values: a row in feet whose false easting lies a
// hundredth of a foot off agrees there, since its values compare in its own unit.
TEST(NearestSystems, ARowOfAnotherUnitIsFoundNearTheFilesValuesInItsOwnUnit) {
  std::string text =
      kWgs84Only + "projection\t90\tFalse_Easting\tFalse_Northing\tCentral_Meridian\n";
  // Five in metres, each differing from the file's only in its unit.
  for (int code = 5001; code <= 5005; ++code)
    text += "projected\t" + std::to_string(code) + "\tIn metres " + std::to_string(code) +
            "\t4326\t90\tMeter\t1\t1000\t2000\t10\n";
  // In feet like the file, with another central meridian.
  text += "projected\t5010\tIn feet\t4326\t90\tFoot_US\t0.3048006096012192\t1000.01\t2000\t11\n";
  ScopedCatalogue catalogue(text);
  const hostref::Identification found =
      nearestOnWgs84(90, 0.3048006096012192, {1000.0, 2000.0, 10.0});
  EXPECT_EQ(codesOf(found), (std::vector<int32_t>{5010, 5001, 5002, 5003, 5004}));
  ASSERT_FALSE(found.candidates.empty());
  EXPECT_EQ(hostref::describeDifferences(found.candidates[0]),
            "differs in Central_Meridian (10 vs 11)");
}

// A conic's parallel agrees with either of a row's: the row whose parallels are the file's the
// other way round is found near the file's parallels, however few rows lie near its other
// values.
TEST(NearestSystems, ARowWithTheParallelsTheOtherWayRoundIsFoundNearTheFilesParallels) {
  std::string text =
      kWgs84Only +
      "projection\t15\tFalse_Easting\tFalse_Northing\tCentral_Meridian\tStandard_Parallel_1\t"
      "Standard_Parallel_2\tScale_Factor\tLatitude_Of_Origin\n";
  // Five whose parallels differ from the file's both ways.
  for (int code = 5001; code <= 5005; ++code)
    text += "projected\t" + std::to_string(code) + "\tOther parallels " + std::to_string(code) +
            "\t4326\t15\tMeter\t1\t0\t0\t3\t40\t50\t1\t46\n";
  // The file's parallels the other way round, a little off in two other values.
  text +=
      "projected\t5010\tParallels swapped\t4326\t15\tMeter\t1\t0.5\t0\t3.00001\t49\t44\t1\t46\n";
  ScopedCatalogue catalogue(text);
  const hostref::Identification found =
      nearestOnWgs84(15, 1.0, {0.0, 0.0, 3.0, 44.0, 49.0, 1.0, 46.0});
  EXPECT_EQ(codesOf(found), (std::vector<int32_t>{5010, 5001, 5002, 5003, 5004}));
  ASSERT_FALSE(found.candidates.empty());
  EXPECT_EQ(hostref::describeDifferences(found.candidates[0]),
            "differs in False_Easting (0 vs 0.5), Central_Meridian (3 vs 3.00001)");
}

}  // namespace
