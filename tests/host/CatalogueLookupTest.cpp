/*
 * These tests check catalogue lookups in both directions: loading an object's fields by code, and
 * finding the code of a system from an object's values, with -1 when no record agrees. Each test
 * installs a catalogue through a ScopedCatalogue, and the static PrjBaseAPI calls and the PrjBase
 * singleton then read that one. The ScopedCatalogue therefore has to be declared before the first
 * load or lookup and must live until the last.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ScopedCatalogue.h"
#include "host/PrjBase.h"
#include "host/PrjBaseAPI.h"

namespace {

using testsupport::ScopedCatalogue;

TEST(CatalogueLookup, LoadGeoCoorSysFillsEveryField) {
  ScopedCatalogue catalogue(ScopedCatalogue::testCatalogueText());
  GeoCoorSys geo;
  PrjBaseAPI::LoadGeoCoorSys(geo, 4230);
  EXPECT_EQ(geo.getGeoCoorSysName(), "GCS European 1950");
  EXPECT_EQ(geo.getCoorSysType(), 4230);
  EXPECT_EQ(geo.getDatumName(), "D European 1950");
  EXPECT_EQ(geo.getCatalogueDatum(), 6230);
  EXPECT_EQ(geo.getSpheroidName(), "S International1924");
  EXPECT_EQ(geo.getSpheroidType(), 7022);
  EXPECT_EQ(geo.getEquatorialRadius(), 6378388.0);
  EXPECT_EQ(geo.getReverseFlattening(), 297.0);
  EXPECT_EQ(geo.getPrimeMeridianName(), "Greenwich");
  EXPECT_EQ(geo.getUnitAngleName(), "Degree");
  EXPECT_EQ(geo.getUnitAngle(), 0.0174532925199433);
  // The way back: the fields just loaded must lead to the code they came from.
  EXPECT_EQ(PrjBaseAPI::FindCoorSystemByParameters(geo), 4230);
}

// A lookup remembers its last answer for the same object; another catalogue installed in
// between is another question, and so is a number of the object changed in its last bit.
TEST(CatalogueLookup, AnAnswerIsRememberedOnlyForTheSameObjectAndCatalogue) {
  GeoCoorSys geo;
  {
    ScopedCatalogue catalogue(ScopedCatalogue::testCatalogueText());
    // The lookup below gives 4269 in spite of this 999, so its answer comes from the datum, prime
    // meridian and unit.
    geo.putCoorSysType(999);
    PrjBaseAPI::LoadDatum(geo, 6269);
    geo.putPrimeMeridian(0.0);
    geo.putUnitAngle(0.0174532925199433);
    ASSERT_EQ(PrjBaseAPI::FindCoorSystemByParameters(geo), 4269);
    {
      // Datum 6269 is in both catalogues and geo is not touched, so only the installed catalogue
      // can turn the answer from 4269 to 4999.
      ScopedCatalogue other(
          "spheroid\t7019\tS GRS1980\t6378137\t298.257222101\n"
          "datum\t6269\tD North American 1983\t7019\n"
          "geographic\t4999\tGCS Other 1983\t6269\tGreenwich\t0\tDegree\t0.0174532925199433\n");
      EXPECT_EQ(PrjBaseAPI::FindCoorSystemByParameters(geo), 4999);
    }
    // The end of the inner block brings the first catalogue back, and the remembered 4999 must not
    // outlive it.
    EXPECT_EQ(PrjBaseAPI::FindCoorSystemByParameters(geo), 4269);
    // The added 2e-9 takes the unit past the 1e-9 bound, so a stale answer would show as 4269
    // instead of -1.
    geo.putUnitAngle(std::nextafter(0.0174532925199433, 1.0) + 2e-9);
    EXPECT_EQ(PrjBaseAPI::FindCoorSystemByParameters(geo), -1);
  }
}

TEST(CatalogueLookup, LoadDatumWithoutSpheroidLeavesTheSpheroidAlone) {
  ScopedCatalogue catalogue(ScopedCatalogue::testCatalogueText());
  GeoCoorSys geo;
  PrjBaseAPI::LoadDatum(geo, 9001);
  EXPECT_EQ(geo.getDatumName(), "D Bare");
  EXPECT_EQ(geo.getSpheroidType(), -1);
  PrjBaseAPI::LoadDatum(geo, 6326);
  EXPECT_EQ(geo.getSpheroidType(), 7030);
  EXPECT_EQ(geo.getCatalogueDatum(), 6326);
  // Writing a name by hand drops the link to the catalogue record, so code 6326 cannot stay beside
  // a name it does not belong to.
  geo.putDatumName("D_From_File");
  EXPECT_EQ(geo.getCatalogueDatum(), -1);
}

TEST(CatalogueLookup, CatalogueSpheroidTypeBringsItsNumbers) {
  ScopedCatalogue catalogue(ScopedCatalogue::testCatalogueText());
  GeoCoorSys geo;
  // This setter also reads the installed catalogue and fills in the radius and flattening.
  geo.putSpheroidType(7019);
  EXPECT_EQ(geo.getEquatorialRadius(), 6378137.0);
  EXPECT_EQ(geo.getReverseFlattening(), 298.257222101);
  // Type 999 brings no numbers, so the flattening from 7019 stays.
  geo.putSpheroidType(999);
  EXPECT_EQ(geo.getReverseFlattening(), 298.257222101);
}

TEST(CatalogueLookup, FindCoorSystemByDatumPrimeMeridianAndUnit) {
  ScopedCatalogue catalogue(ScopedCatalogue::testCatalogueText());
  GeoCoorSys geo;
  geo.putCoorSysType(999);
  PrjBaseAPI::LoadDatum(geo, 6269);
  geo.putPrimeMeridian(0.0);
  geo.putUnitAngle(0.0174532925199433 + 5e-10);  // agrees: within 1e-9 of max(1, |a|, |b|)
  EXPECT_EQ(PrjBaseAPI::FindCoorSystemByParameters(geo), 4269);
  // Both units are below 1, so the bound is a flat 1e-9: 5e-10 passed above, 2e-9 does not.
  geo.putUnitAngle(0.0174532925199433 + 2e-9);
  EXPECT_EQ(PrjBaseAPI::FindCoorSystemByParameters(geo), -1);
  // The unit is put back so that the prime meridian alone causes the next -1.
  geo.putUnitAngle(0.0174532925199433);
  geo.putPrimeMeridian(2.33722917);
  EXPECT_EQ(PrjBaseAPI::FindCoorSystemByParameters(geo), -1);
  // No datum is loaded here, and a matching unit alone identifies nothing.
  GeoCoorSys fromFile;
  fromFile.putCoorSysType(999);
  fromFile.putUnitAngle(0.0174532925199433);
  EXPECT_EQ(PrjBaseAPI::FindCoorSystemByParameters(fromFile), -1);
}

TEST(CatalogueLookup, FindProjectionSystemComparesEveryValue) {
  ScopedCatalogue catalogue(ScopedCatalogue::testCatalogueText());
  GeoCoorSys geo;
  PrjBaseAPI::LoadGeoCoorSys(geo, 4326);
  // AddParameter appends, so each call needs a fresh PrjCoorSys, and the values must keep the
  // order false easting, false northing, central meridian, scale factor, latitude of origin.
  const auto projected = [&](double centralMeridian, double unit, int type) {
    PrjCoorSys prj;
    prj.putProjectionType(type);
    prj.putUnit(unit);
    for (double v : {500000.0, 0.0, centralMeridian, 0.9996, 0.0}) prj.AddParameter(v);
    return PrjBaseAPI::FindProjectionSystemByParameters(prj, geo);
  };
  EXPECT_EQ(projected(9.0, 1.0, 0), 32632);
  EXPECT_EQ(projected(9.000000001, 1.0, 0), 32632);
  // From here each call changes one argument of the call that found 32632.
  EXPECT_EQ(projected(3.0, 1.0, 0), -1);
  EXPECT_EQ(projected(9.0, 0.3048, 0), -1);
  EXPECT_EQ(projected(9.0, 1.0, 15), -1);
  // The projected values match 32632 again, but that system is based on 4326, so another
  // geographic system rules it out.
  GeoCoorSys nad;
  PrjBaseAPI::LoadGeoCoorSys(nad, 4269);
  PrjCoorSys prj;
  prj.putProjectionType(0);
  prj.putUnit(1.0);
  for (double v : {500000.0, 0.0, 9.0, 0.9996, 0.0}) prj.AddParameter(v);
  EXPECT_EQ(PrjBaseAPI::FindProjectionSystemByParameters(prj, nad), -1);
}

// Linear values compare in the catalogue record's own unit: a value a hundredth of a foot off
// is within the bound of 5 mm, the same hundredth of a metre is not.
TEST(CatalogueLookup, FindProjectionSystemComparesLinearValuesInTheRecordsUnit) {
  // The two projected records hold the same 1000 and 2000, so only the linear unit tells them
  // apart.
  ScopedCatalogue catalogue(
      "spheroid\t7030\tS WGS1984\t6378137\t298.257223563\n"
      "datum\t6326\tD WGS 1984\t7030\n"
      "geographic\t4326\tGCS WGS 1984\t6326\tGreenwich\t0\tDegree\t0.0174532925199433\n"
      "projection\t90\tFalse_Easting\tFalse_Northing\n"
      "projected\t5001\tIn metres\t4326\t90\tMeter\t1\t1000\t2000\n"
      "projected\t5002\tIn feet\t4326\t90\tFoot_US\t0.3048006096012192\t1000\t2000\n");
  GeoCoorSys geo;
  PrjBaseAPI::LoadGeoCoorSys(geo, 4326);
  struct Case {
    double unit;
    double falseEasting;
    int32_t found;
  };
  // In metres, 0.004 is 4 mm and agrees, while 0.01 is 10 mm and does not. In feet, 0.015 is about
  // 4.6 mm and agrees, while 0.02 is about 6.1 mm and does not.
  const Case cases[] = {
      {1.0, 1000.004, 5001},
      {1.0, 1000.01, -1},
      {0.3048006096012192, 1000.01, 5002},
      {0.3048006096012192, 999.985, 5002},
      {0.3048006096012192, 1000.02, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.unit) + " " + std::to_string(c.falseEasting));
    PrjCoorSys prj;
    prj.putProjectionType(90);
    prj.putUnit(c.unit);
    prj.AddParameter(c.falseEasting);
    prj.AddParameter(2000.0);
    EXPECT_EQ(PrjBaseAPI::FindProjectionSystemByParameters(prj, geo), c.found);
  }
}

TEST(CatalogueLookup, ProjectionTypeRecordByCode) {
  ScopedCatalogue catalogue(ScopedCatalogue::testCatalogueText());
  const tagPrjTypeTable* record = PrjBase::getInstance().getPrjTypeByCode(15);
  // An ASSERT, because the lines below dereference the pointer.
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->parameterCount, 7);
  EXPECT_EQ(record->parameterName[3], "Standard_Parallel_1");
  // An unknown code gives a null pointer, not an empty record, so callers have to check.
  EXPECT_EQ(PrjBase::getInstance().getPrjTypeByCode(-1), nullptr);
}

}  // namespace
