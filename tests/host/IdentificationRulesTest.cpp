// The host's identification rules: the bounds within which values agree, conic parallels
// as a pair, the two names of a centre as one value, datums by the names other software writes, and
// which of several systems of one definition a lookup gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Conversions.h"
#include "SampleWkt.h"
#include "ScopedCatalogue.h"
#include "host/PrjBaseAPI.h"
#include "hostref/Agreement.h"
#include "hostref/Identification.h"

namespace {

using testsupport::ScopedCatalogue;

// WGS 84 and NAD83, one projection type of each kind of value, and systems that tie.
const std::string kCatalogue =
    "spheroid\t7030\tS WGS1984\t6378137\t298.257223563\n"
    "spheroid\t7001\tS Airy1830\t6377563.396\t299.3249646\n"
    "datum\t6326\tD WGS 1984\t7030\n"
    "datum\t6277\tD OSGB 1936\t7001\n"
    "geographic\t4326\tGCS WGS 1984\t6326\tGreenwich\t0\tDegree\t0.0174532925199433\n"
    "geographic\t4277\tGCS OSGB 1936\t6277\tGreenwich\t0\tDegree\t0.0174532925199433\n"
    "projection\t0\tFalse_Easting\tFalse_Northing\tCentral_Meridian\tScale_Factor\t"
    "Latitude_Of_Origin\n"
    "projection\t15\tFalse_Easting\tFalse_Northing\tCentral_Meridian\tStandard_Parallel_1\t"
    "Standard_Parallel_2\tLatitude_Of_Origin\n"
    "projected\t32632\tWGS 1984 UTM Zone 32N\t4326\t0\tMeter\t1\t500000\t0\t9\t0.9996\t0\n"
    "projected\t2154\tRGF 1993 Lambert 93\t4326\t15\tMeter\t1\t700000\t6600000\t3\t49\t44\t46.5\n"
    // A Lambert azimuthal record that holds its centre "of center", the other names 0.
    "projection\t14\tFalse_Easting\tFalse_Northing\tCentral_Meridian\tLongitude_Of_Center\t"
    "Latitude_Of_Origin\tLatitude_Of_Center\n"
    "projected\t9311\tUS National Atlas Equal Area\t4326\t14\tMeter\t1\t0\t0\t0\t-100\t0\t45\n"
    // Four systems of one definition: deprecated EPSG, live ESRI, live EPSG, named.
    "projected\t1001\tOld Grid\t4326\t0\tMeter\t1\t100000\t0\t30\t1\t0\n"
    "projected\t102001\tEsri Grid\t4326\t0\tMeter\t1\t100000\t0\t30\t1\t0\n"
    "projected\t1003\tLive Grid\t4326\t0\tMeter\t1\t100000\t0\t30\t1\t0\n"
    "projected\t1004\tNamed Grid\t4326\t0\tMeter\t1\t100000\t0\t30\t1\t0\n"
    "about\tprojected\t1001\tEPSG\tdeprecated\tOld grid\n"
    "about\tprojected\t102001\tESRI\tlive\tEsri grid\n"
    "about\tprojected\t1003\tEPSG\tlive\tLive grid\n"
    "about\tprojected\t1004\tEPSG\tlive\tNamed grid\n"
    "alias\tprojected\t1004\tThe Grid As Others Name It\n"
    // Three systems of one definition whose names share some words.
    "projected\t3047\tETRS 1989 ETRS-TM35\t4326\t0\tMeter\t1\t500000\t0\t27\t0.9996\t0\n"
    "projected\t3067\tEUREF FIN TM35FIN\t4326\t0\tMeter\t1\t500000\t0\t27\t0.9996\t0\n"
    "projected\t25835\tETRS 1989 UTM Zone 35N\t4326\t0\tMeter\t1\t500000\t0\t27\t0.9996\t0\n"
    "about\tprojected\t3047\tEPSG\tlive\tETRS89 / UTM zone 35N (N-E)\n"
    "about\tprojected\t3067\tEPSG\tlive\tETRS89 / TM35FIN(E,N)\n"
    "about\tprojected\t25835\tEPSG\tlive\tETRS89 / UTM zone 35N\n"
    "alias\tdatum\t6277\tOSGB 1936\n";

class IdentificationRules : public ::testing::Test {
 protected:
  ScopedCatalogue catalogue_{kCatalogue};

  static GeoCoorSys wgs84() {
    GeoCoorSys geo;
    PrjBaseAPI::LoadGeoCoorSys(geo, 4326);
    return geo;
  }

  static int32_t find(int32_t type, const std::vector<double>& values, double unit = 1.0,
                      const char* name = "") {
    PrjCoorSys prj;
    prj.putProjectionName(name);
    prj.putProjectionType(type);
    prj.putUnit(unit);
    for (double v : values) prj.AddParameter(v);
    return PrjBaseAPI::FindProjectionSystemByParameters(prj, wgs84());
  }
};

TEST_F(IdentificationRules, ValuesAgreeWithinTheBoundOfTheirKind) {
  struct Case {
    const char* what;
    std::vector<double> values;
    double unit;
    int32_t code;
  };
  const Case cases[] = {
      {"exact", {500000, 0, 9, 0.9996, 0}, 1.0, 32632},
      {"easting 4 mm off", {500000.004, 0, 9, 0.9996, 0}, 1.0, 32632},
      {"easting 6 mm off", {500000.006, 0, 9, 0.9996, 0}, 1.0, -1},
      {"meridian 0.9e-7 degrees off", {500000, 0, 9.00000009, 0.9996, 0}, 1.0, 32632},
      {"meridian 1.1e-7 degrees off", {500000, 0, 9.00000011, 0.9996, 0}, 1.0, -1},
      {"scale 5e-8 off", {500000, 0, 9, 0.99960005, 0}, 1.0, 32632},
      {"scale 1e-7 off", {500000, 0, 9, 0.9996001, 0}, 1.0, -1},
      {"the neighbouring zone", {500000, 0, 15, 0.9996, 0}, 1.0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(find(0, c.values, c.unit), c.code);
  }
}

TEST_F(IdentificationRules, ConicParallelsAgreeAsAPair) {
  EXPECT_EQ(find(15, {700000, 6600000, 3, 49, 44, 46.5}), 2154);
  EXPECT_EQ(find(15, {700000, 6600000, 3, 44, 49, 46.5}), 2154);
  EXPECT_EQ(find(15, {700000, 6600000, 3, 44, 44, 46.5}), -1);
  // Another type's values are not exchanged.
  EXPECT_EQ(find(0, {500000, 0, 0, 0.9996, 9}), -1);
}

// Values in the order of the type-14 record: false easting and northing, Central_Meridian,
// Longitude_Of_Center, Latitude_Of_Origin, Latitude_Of_Center.
TEST_F(IdentificationRules, ACentresTwoNamesAgreeAsOneValueWithinTheAngleBound) {
  struct Case {
    const char* what;
    std::vector<double> values;
    int32_t code;
  };
  const Case cases[] = {
      {"under the record's names", {0, 0, 0, -100, 0, 45}, 9311},
      {"under the other names", {0, 0, -100, 0, 45, 0}, 9311},
      {"one of each", {0, 0, -100, 0, 0, 45}, 9311},
      {"other name, 0.9e-7 degrees off", {0, 0, -100.00000009, 0, 45.00000009, 0}, 9311},
      {"other name, longitude 1.1e-7 degrees off", {0, 0, -100.00000011, 0, 45, 0}, -1},
      {"other name, latitude 1.1e-7 degrees off", {0, 0, -100, 0, 45.00000011, 0}, -1},
      // Under both names a centre is two values, each compared with its own name's.
      {"both names, the same value", {0, 0, -100, -100, 45, 45}, -1},
      // Only exactly 0 leaves a name to the other: a value within the bound of 0 is a value,
      // compared with the record's 0 under its own name.
      {"0.9e-7 beside the record's longitude", {0, 0, 0.00000009, -100, 0, 45}, 9311},
      {"1.1e-7 beside the record's longitude", {0, 0, 0.00000011, -100, 0, 45}, -1},
      {"a centre of 0 under both names", {0, 0, 0, 0, 0, 45}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(find(14, c.values), c.code);
  }
}

TEST(CentreNames, OneValueIsTheNameOtherThanZero) {
  EXPECT_EQ(hostref::centreValue(0.0, -100.0), -100.0);
  EXPECT_EQ(hostref::centreValue(-100.0, 0.0), -100.0);
  EXPECT_EQ(hostref::centreValue(0.0, 0.0), 0.0);
  EXPECT_EQ(hostref::centreValue(1e-12, 0.0), 1e-12);
  EXPECT_FALSE(hostref::centreValue(-100.0, -100.0).has_value());
  EXPECT_FALSE(hostref::centreValue(1e-12, -100.0).has_value());
}

TEST(CentreNames, TheFirstNameComparesTheValueAndTheSecondNothing) {
  for (const hostref::CentreNames& centre : hostref::kCentreNames) {
    SCOPED_TRACE(centre.first);
    const tagPrjTypeTable type{centre.type, 3, {"False_Easting", centre.second, centre.first}};
    const hostref::TypeAgreement agreement(type);
    ASSERT_EQ(agreement.otherName[1], 2);
    const double record[] = {0.0, 45.0, 0.0};
    const double file[] = {0.0, 0.0, 45.00000011};
    // The first name of the pair is the one the type lists first, here the table's second.
    const hostref::ComparedValues atFirst = hostref::comparedValues(agreement, 1, record, file);
    EXPECT_TRUE(atFirst.compared);
    EXPECT_EQ(atFirst.a, 45.0);
    EXPECT_EQ(atFirst.b, 45.00000011);
    EXPECT_FALSE(hostref::comparedValues(agreement, 2, record, file).compared);
    EXPECT_FALSE(hostref::parametersAgree(agreement, record, file, 1.0));
    const double near[] = {0.0, 0.0, 45.00000009};
    EXPECT_TRUE(hostref::parametersAgree(agreement, record, near, 1.0));
    // A list holding both names is compared name by name.
    const double both[] = {0.0, 45.0, 45.0};
    const hostref::ComparedValues second = hostref::comparedValues(agreement, 2, record, both);
    EXPECT_TRUE(second.compared);
    EXPECT_EQ(second.a, 0.0);
    EXPECT_EQ(second.b, 45.0);
    EXPECT_FALSE(hostref::parametersAgree(agreement, record, both, 1.0));
    // Another type's same names are its own two values.
    const tagPrjTypeTable other{-1, 3, {"False_Easting", centre.second, centre.first}};
    const hostref::TypeAgreement otherAgreement(other);
    EXPECT_EQ(otherAgreement.otherName[1], -1);
    const double moved[] = {0.0, 0.0, 45.0};
    EXPECT_FALSE(hostref::parametersAgree(otherAgreement, record, moved, 1.0));
    EXPECT_TRUE(hostref::parametersAgree(agreement, record, moved, 1.0));
  }
}

TEST_F(IdentificationRules, TiesGoToTheNameThenLiveThenEpsgThenCatalogueOrder) {
  const std::vector<double> grid = {100000, 0, 30, 1, 0};
  EXPECT_EQ(find(0, grid), 1003);                      // live EPSG before ESRI and deprecated
  EXPECT_EQ(find(0, grid, 1.0, "Esri_Grid"), 102001);  // the name, as a file writes it
  EXPECT_EQ(find(0, grid, 1.0, "old grid"), 1001);
  EXPECT_EQ(find(0, grid, 1.0, "The_Grid_As_Others_Name_It"), 1004);  // an alias
}

TEST_F(IdentificationRules, TiesGoToTheNameThenItsDistinctiveWords) {
  struct Case {
    const char* name;
    std::vector<double> values;
    int32_t code;
  };
  const std::vector<double> tm35 = {500000, 0, 27, 0.9996, 0};
  const std::vector<double> grid = {100000, 0, 30, 1, 0};
  const Case cases[] = {
      // "TM35FIN" is in the names of 3067 only, "ETRS" in those of the other two.
      {"ETRF89_ETRS_TM35FIN", tm35, 3067},
      {"ETRS89_TM35FIN", tm35, 3067},
      {"ETRS_1989_UTM_Zone_35N", tm35, 25835},  // the name whole
      {"ETRS89 / UTM zone 35N", tm35, 25835},   // the authority's name whole
      {"ETRS_TM35", tm35, 3047},                // "TM35" is not "TM35FIN"
      {"Finland_UTM_35N", tm35, 3047},          // as many words as 25835: catalogue order
      {"ETRS_1989", tm35, 3047},                // words all three share: catalogue order
      {"Unnamed", tm35, 3047},
      // A word of a deprecated system's name outweighs being live.
      {"Grid_Old_1", grid, 1001},
      {"Grid_Esri", grid, 102001},
      {"Grid", grid, 1003},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(find(0, c.values, 1.0, c.name), c.code);
  }
}

TEST_F(IdentificationRules, DatumsByTheNamesOtherSoftwareWrites) {
  // The converter finds no catalogue datum for a name with spaces; the lookup reads it.
  const auto r = testsupport::convertText(
      "GEOGCS[\"OSGB36\",DATUM[\"OSGB 1936\",SPHEROID[\"Airy 1830\",6377563.396,299.3249646]],"
      "PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]]");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.geo.getCatalogueDatum(), -1);
  EXPECT_EQ(r.prj.getTavrixCode(), 4277);
  // The same name on another spheroid is another datum.
  const auto other = testsupport::convertText(
      "GEOGCS[\"OSGB36\",DATUM[\"OSGB 1936\",SPHEROID[\"WGS 84\",6378137,298.257223563]],"
      "PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433]]");
  ASSERT_TRUE(other.ok);
  EXPECT_EQ(other.prj.getTavrixCode(), -1);
}

// Two datums of one name on one spheroid, the first a realisation whose only system has
// another name; and two of another name, the first of them with no system in Paris grads.
const std::string kSharedDatumNames =
    "spheroid\t7030\tS WGS1984\t6378137\t298.257223563\n"
    "spheroid\t7011\tS Clarke1880IGN\t6378249.2\t293.466021293627\n"
    "datum\t1309\tD WGS 1984\t7030\n"
    "datum\t6326\tD WGS 1984\t7030\n"
    "datum\t6275\tD NTF\t7011\n"
    "datum\t6807\tD NTF\t7011\n"
    "geographic\t9755\tGCS WGS 84 G2139\t1309\tGreenwich\t0\tDegree\t0.0174532925199433\n"
    "geographic\t4326\tGCS WGS 1984\t6326\tGreenwich\t0\tDegree\t0.0174532925199433\n"
    "geographic\t4275\tGCS NTF\t6275\tGreenwich\t0\tDegree\t0.0174532925199433\n"
    "geographic\t4807\tGCS NTF Paris\t6807\tParis\t2.33722917\tGrad\t0.0157079632679489\n"
    "projection\t0\tFalse_Easting\tFalse_Northing\tCentral_Meridian\tScale_Factor\t"
    "Latitude_Of_Origin\n"
    "projected\t32632\tWGS 1984 UTM Zone 32N\t4326\t0\tMeter\t1\t500000\t0\t9\t0.9996\t0\n"
    "projected\t27500\tNTF Paris Grid\t4807\t0\tMeter\t1\t600000\t200000\t0\t0.9999\t52\n"
    "alias\tgeographic\t4326\tGCS WGS 84\n"
    "about\tgeographic\t9755\tEPSG\tlive\tWGS 84 (G2139)\n"
    "about\tgeographic\t4326\tEPSG\tlive\tWGS 84\n";

std::string wgs84Geogcs(const std::string& name) {
  return "GEOGCS[\"" + name +
         "\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
         "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
}

std::string utm32(const std::string& geogcs, double falseEasting) {
  return "PROJCS[\"WGS_1984_UTM_Zone_32N\"," + geogcs +
         ",PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"False_Easting\"," +
         std::to_string(falseEasting) +
         "],PARAMETER[\"False_Northing\",0.0],PARAMETER[\"Central_Meridian\",9.0],"
         "PARAMETER[\"Scale_Factor\",0.9996],PARAMETER[\"Latitude_Of_Origin\",0.0],"
         "UNIT[\"Meter\",1.0]]";
}

const std::string kNtfParis =
    "GEOGCS[\"NTF (Paris)\",DATUM[\"D_NTF\",SPHEROID[\"Clarke_1880_IGN\",6378249.2,"
    "293.4660212936265]],PRIMEM[\"Paris\",2.33722917],UNIT[\"Grad\",0.0157079632679489]]";

TEST(SharedDatumNames, EveryDatumOfTheNameIsLookedAt) {
  ScopedCatalogue catalogue(kSharedDatumNames);
  struct Case {
    const char* what;
    std::string wkt;
    int32_t code;
  };
  const Case cases[] = {
      {"a geographic name that is the authority's on the second datum", wgs84Geogcs("WGS 84"),
       4326},
      {"a projected system only the second datum's system has",
       utm32(wgs84Geogcs("GCS_unknown"), 500000), 32632},
      {"the same with a geographic name of the second datum", utm32(wgs84Geogcs("WGS 84"), 500000),
       32632},
      {"a prime meridian only the second datum's system has", kNtfParis, 4807},
      {"a projected system on that one",
       "PROJCS[\"NTF_Paris_Grid\"," + kNtfParis +
           ",PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"False_Easting\",600000.0],"
           "PARAMETER[\"False_Northing\",200000.0],PARAMETER[\"Central_Meridian\",0.0],"
           "PARAMETER[\"Scale_Factor\",0.9999],PARAMETER[\"Latitude_Of_Origin\",52.0],"
           "UNIT[\"Meter\",1.0]]",
       27500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = testsupport::convertText(c.wkt);
    ASSERT_TRUE(r.ok);
    // The converter loads the first record of the name.
    EXPECT_TRUE(r.geo.getCatalogueDatum() == 1309 || r.geo.getCatalogueDatum() == 6275);
    EXPECT_EQ(r.prj.getTavrixCode(), c.code);
    const bool projected = c.wkt.rfind("PROJCS", 0) == 0;
    EXPECT_TRUE(hostref::identify(r.geo, r.prj, projected).whyNoCode.empty());
  }
}

TEST(SharedDatumNames, NoCandidateDiffersInADatumOfTheFileName) {
  ScopedCatalogue catalogue(kSharedDatumNames);
  const auto r = testsupport::convertText(utm32(wgs84Geogcs("GCS_unknown"), 500001));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.prj.getTavrixCode(), -1);
  const hostref::Identification found = hostref::identify(r.geo, r.prj, true);
  EXPECT_EQ(found.whyNoCode,
            "no catalogue system on the GEOGCS \"GCS WGS 84 G2139\" (EPSG:9755) or \"GCS WGS "
            "1984\" (EPSG:4326) with projection type 0 has this linear unit and these parameters");
  ASSERT_FALSE(found.candidates.empty());
  EXPECT_EQ(found.candidates[0].code, 32632);
  EXPECT_EQ(hostref::describeDifferences(found.candidates[0]),
            "differs in False_Easting (500001 vs 500000)");
  // Both systems of the name are the file's geographic part, each of its own datum.
  const auto g = testsupport::convertText(wgs84Geogcs("GCS_unknown"));
  ASSERT_TRUE(g.ok);
  const hostref::Identification same = hostref::identify(g.geo, g.prj, false);
  ASSERT_EQ(same.candidates.size(), 2u);
  EXPECT_EQ(same.candidates[0].code, g.prj.getTavrixCode());
  for (const hostref::Candidate& c : same.candidates) EXPECT_TRUE(c.differs.empty()) << c.code;
}

TEST(IdentificationTies, PulkovoThreeDegreeZoneIsFoundByItsName) {
  // EPSG:2505 and 2605 have one definition; the file's PROJCS name names 2605.
  const auto r = testsupport::convertText(testsupport::kPulkovo3DegreeGk87E);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.prj.getTavrixCode(), 2605);
}

TEST(IdentificationIndex, ReadersFollowTheInstalledCatalogue) {
  const std::string geographic =
      "GEOGCS[\"GCS_Mine\",DATUM[\"D_Mine\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
      "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
  const auto catalogueWith = [](int code) {
    const std::string c = std::to_string(code);
    return "spheroid\t7030\tS WGS1984\t6378137\t298.257223563\n"
           "datum\t" +
           c +
           "\tD Mine\t7030\n"
           "geographic\t" +
           c + "\tGCS Mine\t" + c + "\tGreenwich\t0\tDegree\t0.0174532925199433\n";
  };
  for (int round = 0; round < 2; ++round) {
    for (const int code : {101, 202}) {
      ScopedCatalogue catalogue(catalogueWith(code));
      const auto r = testsupport::convertText(geographic);
      ASSERT_TRUE(r.ok);
      EXPECT_EQ(r.prj.getTavrixCode(), code) << "round " << round;
      EXPECT_EQ(r.geo.getCoorSysType(), code);
    }
  }
}

// Systems of one definition that share a name: a deprecated EPSG one, a live ESRI one and a
// live EPSG one by an alias; and a deprecated EPSG one whose authority's name is the ESRI
// one's.
const std::string kSharedNames =
    "spheroid\t7030\tS WGS1984\t6378137\t298.257223563\n"
    "datum\t6326\tD WGS 1984\t7030\n"
    "geographic\t4326\tGCS WGS 1984\t6326\tGreenwich\t0\tDegree\t0.0174532925199433\n"
    "projection\t0\tFalse_Easting\tFalse_Northing\tCentral_Meridian\tScale_Factor\t"
    "Latitude_Of_Origin\n"
    "projected\t2001\tShared Grid\t4326\t0\tMeter\t1\t100000\t0\t30\t1\t0\n"
    "projected\t102002\tShared Grid\t4326\t0\tMeter\t1\t100000\t0\t30\t1\t0\n"
    "projected\t2003\tThird Grid\t4326\t0\tMeter\t1\t100000\t0\t30\t1\t0\n"
    "projected\t2004\tFourth Grid\t4326\t0\tMeter\t1\t100000\t0\t30\t1\t0\n"
    "about\tprojected\t2001\tEPSG\tdeprecated\tOld shared grid\n"
    "about\tprojected\t102002\tESRI\tlive\tEsri shared grid\n"
    "about\tprojected\t2003\tEPSG\tlive\tThird grid\n"
    "about\tprojected\t2004\tEPSG\tdeprecated\tEsri shared grid\n"
    "alias\tprojected\t2003\tShared Grid\n";

TEST(IdentificationTies, AmongSystemsTheNameReadsAsLiveThenEpsgThenCatalogueOrder) {
  const ScopedCatalogue catalogue(kSharedNames);
  struct Case {
    std::string name;
    int32_t code;
  };
  const std::string padding(1500, '-');  // names this long are read where they lie
  const Case cases[] = {
      {"Shared_Grid", 2003},         // three read as it: the live EPSG one, by its alias
      {"  shared--GRID  ", 2003},    // read as plain names are, whatever the separators
      {"Esri_Shared_Grid", 102002},  // two by their authority's names: the live one
      {"Old_Shared_Grid", 2001},     // one alone, though deprecated
      {"Fourth_Grid", 2004},         // one alone by its name
      {"Shared_Grid_Old", 2001},     // none reads as it: "old" is the deprecated one's word
      {"Shared_Gri", 2003},          // none: a name's beginning is not the name
      {"SharedGrid", 2003},          // none: words run together are another word
      {"", 2003},                    // none: live EPSG first
      {padding + "Esri_Shared_Grid" + padding, 102002},
      {padding + "Old_Shared_Grid", 2001},
      {"Shared_Grid_Old" + padding, 2001},
  };
  GeoCoorSys geo;
  PrjBaseAPI::LoadGeoCoorSys(geo, 4326);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrjCoorSys prj;
    prj.putProjectionName(CString(std::string_view(c.name)));
    prj.putProjectionType(0);
    prj.putUnit(1.0);
    for (const double v : {100000.0, 0.0, 30.0, 1.0, 0.0}) prj.AddParameter(v);
    EXPECT_EQ(PrjBaseAPI::FindProjectionSystemByParameters(prj, geo), c.code);
  }
}

// What a name names is asked of the catalogue installed: the same name in another catalogue
// is another question.
TEST(IdentificationTies, ANameIsReadInTheCatalogueInstalled) {
  std::string renamed = kSharedNames;
  // The third grid is renamed, and the fourth takes its name.
  for (const auto& [from, to] :
       {std::pair<std::string, std::string>{"2003\tThird Grid", "2003\tNew Grid"},
        {"2003\tEPSG\tlive\tThird grid", "2003\tEPSG\tlive\tNew grid"},
        {"2004\tFourth Grid", "2004\tThird Grid"}}) {
    ASSERT_NE(renamed.find(from), std::string::npos) << from;
    renamed.replace(renamed.find(from), from.size(), to);
  }
  GeoCoorSys geo;
  PrjCoorSys prj;
  prj.putProjectionName("Third_Grid");
  prj.putProjectionType(0);
  prj.putUnit(1.0);
  for (const double v : {100000.0, 0.0, 30.0, 1.0, 0.0}) prj.AddParameter(v);
  for (const bool first : {true, false}) {
    SCOPED_TRACE(first ? "the first catalogue" : "the renamed one");
    const ScopedCatalogue catalogue(first ? kSharedNames : renamed);
    PrjBaseAPI::LoadGeoCoorSys(geo, 4326);
    EXPECT_EQ(PrjBaseAPI::FindProjectionSystemByParameters(prj, geo), first ? 2003 : 2004);
  }
}

}  // namespace
