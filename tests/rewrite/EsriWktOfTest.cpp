// The ESRI WKT written from catalogue records converts back to the system it was written of.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "Conversion.h"
#include "UnheldReading.h"
#include "UnheldWkt.h"
#include "host/PrjBase.h"
#include "hostref/Catalogue.h"
#include "rewrite/EsriWktOf.h"
#include "rewrite/EsriWktText.h"
#include "rewrite/SameDefinition.h"

namespace prjimport {
namespace {

struct RoundTrip {
  int tried = 0;
  int ownCode = 0;
  int sameDefinition = 0;  // another code, of a definition the identification calls the same
  // Deprecated systems whose GEOGCS name is the name of a live system's, which the converter
  // takes first: ESRI's WKT has no way to tell them apart.
  int nameOfAnother = 0;
  std::vector<std::string> failures;
};

int32_t geographicOf(int32_t code, bool projected) {
  if (!projected) return code;
  const tagPrjCoorSysTable* record = PrjBase::getInstance().getPrjCoorSysByCode(code);
  return record != nullptr ? record->geoCoorSysCode : -1;
}

bool deprecatedUnderAnothersName(CatalogueSystem system, int32_t found) {
  const PrjBase& base = PrjBase::getInstance();
  const hostref::SystemInfo* info =
      hostref::systemInfo(base.GetContents(), system.code, system.projected);
  const tagGeoCoorSysTable* own =
      base.getGeoCoorSysByCode(geographicOf(system.code, system.projected));
  const tagGeoCoorSysTable* other = base.getGeoCoorSysByCode(geographicOf(found, system.projected));
  return info != nullptr && info->deprecated && own != nullptr && other != nullptr &&
         own->code != other->code && own->name.CompareNoCase(other->name) == 0;
}

void roundTrip(CatalogueSystem system, RoundTrip& tally) {
  ++tally.tried;
  const std::optional<std::string> text = esriWktOf(system);
  const std::string what =
      (system.projected ? "projected " : "geographic ") + std::to_string(system.code);
  if (!text) {
    tally.failures.push_back(what + ": no text");
    return;
  }
  const Conversion conversion = convertText(what, *text);
  if (!conversion.ok) {
    tally.failures.push_back(what + ": not converted: " + conversion.report.failure->reason +
                             "\n  " + *text);
    return;
  }
  const int32_t found = conversion.projected.getTavrixCode();
  if (found == system.code) {
    ++tally.ownCode;
    return;
  }
  if (found != -1 && sameDefinition(found, system.code, system.projected)) {
    ++tally.sameDefinition;
    return;
  }
  if (found != -1 && deprecatedUnderAnothersName(system, found)) {
    ++tally.nameOfAnother;
    return;
  }
  tally.failures.push_back(what + ": identifies as " + std::to_string(found) + "\n  " + *text);
}

TEST(EsriWktOf, EveryCatalogueSystemConvertsBackToItsOwnCode) {
  const PrjBase& base = PrjBase::getInstance();
  RoundTrip tally;
  for (const tagGeoCoorSysTable& g : base.GetGeoCoorSysTable())
    if (!g.alias) roundTrip({g.code, false}, tally);
  for (const tagPrjCoorSysTable& p : base.GetPrjCoorSysTable())
    if (!p.otherDefinition) roundTrip({p.code, true}, tally);
  std::cout << tally.tried << " systems: " << tally.ownCode << " their own code, "
            << tally.sameDefinition << " one of the same definition, " << tally.nameOfAnother
            << " deprecated under a live system's name\n";
  std::string listed;
  for (std::size_t i = 0; i < tally.failures.size() && i < 40; ++i)
    listed += tally.failures[i] + "\n";
  EXPECT_EQ(tally.failures.size(), 0u)
      << tally.tried << " tried, " << tally.ownCode << " own code, " << tally.sameDefinition
      << " same definition, " << tally.nameOfAnother << " under another's name\n"
      << listed;
}

// The text after an ESRI WKT's PROJCS name: two systems whose texts agree there are one
// definition under two names.
std::string afterName(const std::string& wkt) {
  const std::size_t comma = wkt.find("\",");
  return comma == std::string::npos ? wkt : wkt.substr(comma);
}

// The systems the host cannot hold: the text --esri-wkt writes of each is read back, by the
// reference host's identification, as that very system, or as another of its very definition
// (ESRI:102100 and EPSG:3857), or the rewrite converts it to a system the host holds (a
// Lambert conic of one parallel, a polar stereographic written as the host's types).
TEST(EsriWktOf, EverySystemTheHostCannotHoldIsNamedBackAsItself) {
  const hostref::CatalogueImage& image = PrjBase::getInstance().GetContents().image;
  int tried = 0, own = 0, sameDefinition = 0, held = 0;
  std::vector<std::string> failures;
  for (const hostref::image::Unheld& u : image.unheld) {
    const std::string code = (u.esri ? "ESRI:" : "EPSG:") + std::to_string(u.authorityCode);
    ++tried;
    const std::optional<UnheldWkt> wkt = unheldWktOf(code);
    if (!wkt) {
      failures.push_back(code + ": no text");
      continue;
    }
    const Conversion conversion = convertText(code, wkt->text);
    const hostref::UnheldSystem* named = unheldAnswerOf(conversion);
    const Conversion* rewritten = conversion.rewritten.get();
    if (conversion.ok) {
      failures.push_back(code + ": converted as written\n  " + wkt->text);
    } else if (named != nullptr) {
      const std::string namedCode =
          named->info.authority + ":" + std::to_string(named->info.authorityCode);
      const std::optional<UnheldWkt> other = unheldWktOf(namedCode);
      if (namedCode == code)
        ++own;
      else if (other && afterName(other->text) == afterName(wkt->text))
        ++sameDefinition;
      else
        failures.push_back(code + ": named " + namedCode + "\n  " + wkt->text);
    } else if (rewritten != nullptr && rewritten->ok &&
               rewritten->projected.getTavrixCode() != TavrixCode::Undefined) {
      ++held;
    } else {
      failures.push_back(code + ": named nothing\n  " + wkt->text);
    }
  }
  std::cout << tried << " systems the host cannot hold: " << own << " their own code, "
            << sameDefinition << " one of the same definition, " << held
            << " held after the rewrite\n";
  EXPECT_EQ(own + sameDefinition + held, tried);
  std::string listed;
  for (std::size_t i = 0; i < failures.size() && i < 40; ++i) listed += failures[i] + "\n";
  EXPECT_EQ(failures.size(), 0u) << tried << " tried\n" << listed;
}

TEST(EsriWktOf, FindsTheSystemAUserNames) {
  struct Case {
    const char* text;
    bool found;
    int32_t code;  // the catalogue code, when found
    bool projected;
  };
  const Case cases[] = {
      {"EPSG:2154", true, 2154, true},     {"epsg:2154", true, 2154, true},
      {"ESRI:102003", true, 102003, true}, {"EPSG:4326", true, 4326, false},
      {"4326", true, 4326, false},         {"32710", true, 32710, true},
      {"EPSG:99999", false, 0, false},     {"ESRI:2154", false, 0, false},
      {"EPSG:", false, 0, false},          {"EPSG:-2154", false, 0, false},
      {"OGC:84", false, 0, false},         {"EPSG:2154x", false, 0, false},
  };
  for (const Case& c : cases) {
    const std::optional<CatalogueSystem> system = findCatalogueSystem(c.text);
    ASSERT_EQ(system.has_value(), c.found) << c.text;
    if (!system) continue;
    EXPECT_EQ(system->code, c.code) << c.text;
    EXPECT_EQ(system->projected, c.projected) << c.text;
  }
  EXPECT_FALSE(isSystemCodeText("EPSG:"));
  EXPECT_FALSE(isSystemCodeText("WKT:1"));
  EXPECT_TRUE(isSystemCodeText("ESRI:99999999"));
}

// An ESRI geographic system whose code does not fit the converter's 16 bits is found by the
// authority's code, and converts back to a system of its definition (ETRF 1989 is EPSG's
// ETRF89 too).
TEST(EsriWktOf, FindsAnEsriCodeBeyondSixteenBits) {
  const std::optional<CatalogueSystem> system = findCatalogueSystem("ESRI:104258");
  ASSERT_TRUE(system.has_value());
  EXPECT_FALSE(system->projected);
  EXPECT_NE(system->code, 104258);
  const hostref::SystemInfo* info =
      hostref::systemInfo(PrjBase::getInstance().GetContents(), system->code, false);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->authority, "ESRI");
  EXPECT_EQ(info->authorityCode, 104258);
  const Conversion conversion = convertText("ESRI:104258", *esriWktOf(*system));
  ASSERT_TRUE(conversion.ok);
  EXPECT_TRUE(sameDefinition(conversion.projected.getTavrixCode(), system->code, false));
}

// The text is ESRI's form: names with underscores, the projection's ESRI name, every
// parameter of the type's record with the catalogue's value.
TEST(EsriWktOf, WritesEsriNamesAndEveryParameter) {
  EXPECT_EQ(*esriWktOf({2154, true}),
            "PROJCS[\"RGF_1993_Lambert_93\",GEOGCS[\"GCS_RGF_1993\",DATUM[\"D_RGF_1993\","
            "SPHEROID[\"GRS_1980\",6378137,298.257222101]],PRIMEM[\"Greenwich\",0],"
            "UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Lambert_Conformal_Conic\"],"
            "PARAMETER[\"False_Easting\",700000],PARAMETER[\"False_Northing\",6600000],"
            "PARAMETER[\"Central_Meridian\",3],PARAMETER[\"Standard_Parallel_1\",49],"
            "PARAMETER[\"Standard_Parallel_2\",44],PARAMETER[\"Scale_Factor\",1],"
            "PARAMETER[\"Latitude_Of_Origin\",46.5],UNIT[\"Meter\",1]]");
  // Type 0 is Transverse_Mercator, as ESRI writes UTM; a south polar stereographic is
  // written as the south pole's.
  EXPECT_NE(esriWktOf({32632, true})->find("PROJECTION[\"Transverse_Mercator\"]"),
            std::string::npos);
  EXPECT_EQ(esriProjectionName(21, {0, 0, 0, -71}), "Stereographic_South_Pole");
  EXPECT_EQ(esriProjectionName(21, {0, 0, 0, 71}), "Stereographic_North_Pole");
  EXPECT_EQ(esriProjectionName(7, {}), std::nullopt);
  EXPECT_EQ(esriName("GCS S-JTSK [JTSK03]"), "GCS_S-JTSK__JTSK03_");
  EXPECT_EQ(esriWktOf({99999, true}), std::nullopt);
}

// The parameters as ESRI writes each form: a Lambert conic of one parallel has no second
// parallel; a centre the record holds under two names is written under one, all of a
// system's centres in one form.
TEST(EsriWktOf, WritesEachFormAsEsriWritesIt) {
  struct Case {
    int32_t code;
    const char* parameters;  // the PARAMETER elements, in order
  };
  const Case cases[] = {
      {27572,
       "PARAMETER[\"False_Easting\",600000],PARAMETER[\"False_Northing\",2200000],"
       "PARAMETER[\"Central_Meridian\",0],PARAMETER[\"Standard_Parallel_1\",52],"
       "PARAMETER[\"Scale_Factor\",0.99987742],PARAMETER[\"Latitude_Of_Origin\",52]"},
      // Two parallels and a scale factor other than 1: every parameter.
      {6201,
       "PARAMETER[\"False_Easting\",2000000],PARAMETER[\"False_Northing\",0],"
       "PARAMETER[\"Central_Meridian\",-84.3333333333333],"
       "PARAMETER[\"Standard_Parallel_1\",44.1833333333333],"
       "PARAMETER[\"Standard_Parallel_2\",45.7],PARAMETER[\"Scale_Factor\",1.0000382],"
       "PARAMETER[\"Latitude_Of_Origin\",43.3166666666667]"},
      {9311,
       "PARAMETER[\"False_Easting\",0],PARAMETER[\"False_Northing\",0],"
       "PARAMETER[\"Longitude_Of_Center\",-100],PARAMETER[\"Latitude_Of_Center\",45]"},
      // A centre of 0 under both names goes with the other centre's form.
      {3408,
       "PARAMETER[\"False_Easting\",0],PARAMETER[\"False_Northing\",0],"
       "PARAMETER[\"Longitude_Of_Center\",0],PARAMETER[\"Latitude_Of_Center\",90]"},
      {3035,
       "PARAMETER[\"False_Easting\",4321000],PARAMETER[\"False_Northing\",3210000],"
       "PARAMETER[\"Central_Meridian\",10],PARAMETER[\"Latitude_Of_Origin\",52]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const std::optional<std::string> wkt = esriWktOf({c.code, true});
    ASSERT_TRUE(wkt.has_value());
    const std::size_t first = wkt->find("PARAMETER[");
    const std::size_t unit = wkt->rfind(",UNIT[");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(wkt->substr(first, unit - first), c.parameters);
  }
}

}  // namespace
}  // namespace prjimport
