// ArcInfo's keyword files, written as ESRI WKT and identified from that text.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Conversion.h"
#include "Fixtures.h"
#include "host/PrjBase.h"
#include "hostref/Agreement.h"
#include "hostref/Catalogue.h"
#include "hostref/Identification.h"
#include "rewrite/ArcInfoKeywords.h"
#include "rewrite/ArcInfoZones.h"

namespace prjimport {
namespace {

// The code the rewritten text identifies as, as users write it; "none" when it converts
// to no catalogue system, or the converter's reason when it does not convert.
std::string codeOfRewrite(const EsriRewrite& rewrite) {
  // The rewritten text is converted afresh, so the code comes from the WKT alone and not from
  // anything the rewriter noted about it. A wrong value in the text therefore shows up as another
  // code or as "none".
  const Conversion conversion = convertText("rewrite", rewrite.text);
  if (!conversion.ok) return "not converted: " + conversion.report.failure->reason;
  const int32_t code = conversion.projected.getTavrixCode();
  // -1 is the code of a conversion that matched no catalogue system. It has to be caught before
  // the lookup below, or the fallback would return "-1" instead of the "none" the cases expect.
  if (code == -1) return "none";
  // The lookup needs to know whether the code belongs to a projected or a geographic system, so
  // that is read from the converted system itself.
  const bool projected = holdsProjectedSystem(conversion.projected);
  const hostref::SystemInfo* info =
      hostref::systemInfo(PrjBase::getInstance().GetContents(), code, projected);
  // A code without an entry comes back as the bare number. It has no authority prefix, so it can't
  // equal an expected "EPSG:..." or "ESRI:..." and the failure message shows which number it was.
  return info != nullptr ? hostref::codeText(info->authority, info->authorityCode)
                         : std::to_string(code);
}

// Looks for a change by its line and its whole text, both exact. The column is not compared, so a
// case that fails only for its column passes here; listed() prints the columns.
bool hasChange(const EsriRewrite& rewrite, int line, const std::string& change) {
  for (const RewriteChange& c : rewrite.changes)
    if (c.place.line == line && c.change == change) return true;
  return false;
}

// One "line:column change" per row, in the order the rewriter recorded them. It is streamed into
// failure messages, so a change whose wording or line moved can be found at once.
std::string listed(const EsriRewrite& rewrite) {
  std::string out;
  for (const RewriteChange& c : rewrite.changes)
    out +=
        std::to_string(c.place.line) + ":" + std::to_string(c.place.column) + " " + c.change + "\n";
  return out;
}

// Each case is rewritten, the text it gives is converted, and the code found is compared with the
// expected one. One change per case is checked by line and wording; a case's other changes are
// free to differ, except that all of them must stand in file order.
TEST(ArcInfoKeywords, WritesTheSystemDescribedAndItIdentifies) {
  struct Case {
    const char* what;
    const char* text;
    const char* code;    // what the rewritten text identifies as
    int line;            // a change expected at this line
    const char* change;  // the change
  };
  // The numbers can be checked by hand. UTM zone 10 has its central meridian at 6 * 10 - 183 =
  // -123, zone 33 at 15, and zone -33 the same 15 in the south. 500000 m is 1640416.6667 US survey
  // feet, which is why that Xshift counts as the zone's own false easting. Units given as a number
  // are units in a metre: 1 / 3.280833333333333 = 0.3048006096, the survey foot, and 1 /
  // 3.280839895013123 = 0.3048. Degrees, minutes and seconds add up as 29 + 30/60 = 29.5, and "-0
  // 30 0" must keep its sign to become -0.5.
  const Case cases[] = {
      {"UTM north, every keyword GDAL writes",
       "Projection    UTM\nZone          10\nDatum         NAD83\nSpheroid      GRS80\n"
       "Units         METERS\nZunits        NO\nXshift        0.0\nYshift        0.0\n"
       "Parameters    \n",
       "EPSG:26910", 2, "Zone 10 written as Central_Meridian -123"},
      {"UTM south by Yshift",
       "Projection UTM\nZone 33\nDatum WGS84\nUnits METERS\n"
       "Yshift 10000000\nParameters\n",
       "EPSG:32733", 5,
       "Yshift 10000000 is the False_Northing of the zone in the south: read as the south"},
      {"UTM with both shifts the zone's own false origin, as ArcInfo writes the south",
       "Projection UTM\nZone 47\nDatum WGS84\nUnits METERS\nXshift 500000\nYshift 10000000\n"
       "Parameters\n",
       "EPSG:32747", 5, "Xshift 500000 is the zone's own False_Easting: not added to it"},
      {"UTM in feet (a BLM zone), the shifts the false origin in feet",
       "Projection UTM\nZone 17\nDatum NAD83\nUnits FEET\nXshift 1640416.6667\n"
       "Yshift 0\nParameters\n",
       "EPSG:32167", 5, "Xshift 1640416.6667 is the zone's own False_Easting: not added to it"},
      {"UTM in the south twice over: a negative zone and Yshift",
       "Projection UTM\nZone -55\nDatum GDA94\nYshift 10000000\nParameters\n", "EPSG:28355", 4,
       "Yshift 10000000 is the False_Northing of the zone in the south, as Zone says"},
      {"UTM with another shift: added, with a warning",
       "Projection UTM\nZone 47\nDatum WGS84\nXshift 1000\nYshift 10000000\nParameters\n", "none",
       4, "Xshift 1000 added to False_Easting"},
      {"UTM south by a negative zone", "Projection UTM\nZone -33\nDatum WGS84\nParameters\n",
       "EPSG:32733", 2, "Zone -33 written as Central_Meridian 15, in the south"},
      {"UTM on NAD27, keywords in any case",
       "projection utm\nzone 17\ndatum nad27\n"
       "spheroid clarke1866\nunits meters\nparameters\n",
       "EPSG:26717", 3, "Datum nad27 written as GEOGCS \"GCS_North_American_1927\""},
      {"State Plane NAD83 in metres, the zone's default",
       "Projection STATEPLANE\nFipszone 406\nDatum NAD83\nParameters\n", "EPSG:26946", 2,
       "Fipszone 406 written as PROJCS \"NAD_1983_StatePlane_California_VI_FIPS_0406\""},
      {"State Plane NAD83 in feet",
       "Projection STATEPLANE\nFipszone 406\nDatum NAD83\nUnits FEET\nParameters\n", "EPSG:2230", 4,
       "Units FEET written as the zone's UNIT \"US_survey_foot\" 0.304800609601219"},
      {"State Plane NAD27, in feet by default, ArcInfo's zone number under Zone",
       "Projection STATEPLANE\nZone 3376\nDatum NAD27\nParameters\n", "EPSG:26745", 2,
       "Zone 3376, ArcInfo's number of FIPS zone 0405, written as PROJCS "
       "\"NAD_1927_StatePlane_California_V_FIPS_0405\""},
      {"State Plane Zone 3101 is Alabama East, not the FIPS zone of New York East",
       "Projection STATEPLANE\nZone 3101\nDatum NAD27\nUnits FEET\nParameters\n", "EPSG:26729", 2,
       "Zone 3101, ArcInfo's number of FIPS zone 0101, written as PROJCS "
       "\"NAD_1927_StatePlane_Alabama_East_FIPS_0101\""},
      {"State Plane with Fipszone and Zone of one zone",
       "Projection STATEPLANE\nFipszone 406\nZone 3401\nDatum NAD83\nParameters\n", "EPSG:26946", 3,
       "Zone 3401 is FIPS zone 0406, as Fipszone says"},
      {"a grid's prj.adf: ArcInfo's datum prefix, the unit as \"m\"",
       "Projection UTM\nZone 32\nDatum AI_ETRS89\nSpheroid GRS80\nUnits m\nParameters\n",
       "EPSG:25832", 3, "Datum AI_ETRS89 written as GEOGCS \"GCS_ETRS_1989\""},
      {"a unit given as its count in a metre (the US survey foot)",
       "Projection STATEPLANE\nFipszone 406\nDatum NAD83\nUnits 3.280833333333333\nParameters\n",
       "EPSG:2230", 4,
       "Units 3.280833333333333 written as the zone's UNIT \"US_survey_foot\" 0.304800609601219"},
      {"a unit given as its count in a metre (the foot)",
       "Projection UTM\nZone 17\nDatum NAD83\nUnits 3.280839895013123\nParameters\n", "none", 4,
       "Units 3.280839895013123 written as UNIT \"Foot\" 0.3048"},
      {"a spheroid 0.1 mm from the datum's: read by the datum",
       "Projection GEOGRAPHIC\nDatum WGS84\nSpheroid GRS1980\nUnits DD\nParameters\n", "EPSG:4326",
       3, "Spheroid GRS1980 left for the datum's \"WGS_1984\""},
      {"UTM's Parameters list, zeros only", "Projection UTM\nZone 10\nDatum NAD83\nParameters\n0\n",
       "EPSG:26910", 5, "value 0 past UTM's parameters left out"},
      {"State Plane with shifts",
       "Projection STATEPLANE\nFipszone 406\nDatum NAD83\nUnits METERS\nXshift -2000000\n"
       "Yshift -500000\nParameters\n",
       "none", 5, "Xshift -2000000 added to False_Easting"},
      {"GEOGRAPHIC", "Projection GEOGRAPHIC\nDatum NAD83\nUnits DD\nParameters\n", "EPSG:4269", 3,
       "Units DD written as UNIT \"Degree\" 0.0174532925199433"},
      {"GEOGRAPHIC on a spheroid alone", "Projection GEOGRAPHIC\nSpheroid CLARKE1866\nParameters\n",
       "EPSG:4008", 2, "Spheroid CLARKE1866 written as SPHEROID \"Clarke_1866\""},
      {"Albers with degrees, minutes and seconds",
       "Projection ALBERS\nDatum NAD83\nUnits METERS\nParameters\n29 30 0.0\n45 30 0.0\n"
       "-96 0 0.0\n37 30 0.0\n0.0\n0.0\n",
       "ESRI:102003", 5, "value 29 30 0.0 written as Standard_Parallel_1 29.5"},
      {"TRANSVERSE, decimal values",
       "Projection TRANSVERSE\nDatum WGS84\nUnits METERS\n"
       "Parameters\n0.9996\n9.0\n0.0\n500000\n0\n",
       "EPSG:32632", 5, "value 0.9996 written as Scale_Factor 0.9996"},
      {"a negative angle under one degree",
       "Projection POLYCONIC\nDatum WGS84\nParameters\n"
       "-0 30 0\n0 0 0\n0\n0\n",
       "none", 4, "value -0 30 0 written as Central_Meridian -0.5"},
      {"a datum the catalogue does not know: the numbers go as written",
       "Projection LAMBERT\nDatum AI_RGF93\nSpheroid GRS1980\nUnits METERS\nParameters\n"
       "49 0 0\n44 0 0\n3 0 0\n46 30 0\n700000\n6600000\n",
       "none", 2,
       "Datum AI_RGF93, which the catalogue does not know, written as DATUM \"D_AI_RGF93\" on "
       "its spheroid"},
      {"Zunits with a unit", "Projection UTM\nZone 10\nDatum NAD83\nZunits METERS\nParameters\n",
       "EPSG:26910", 4,
       "Zunits METERS left out: ESRI WKT's horizontal system has no vertical unit"},
      {"a byte-order mark", "\xEF\xBB\xBFProjection UTM\nZone 10\nDatum NAD83\nParameters\n",
       "EPSG:26910", 1, "byte-order mark dropped"},
      {"tabs, and keywords after Parameters",
       "Projection\tTRANSVERSE\nParameters\n0.9996\n9 0 0\n0\n500000\n0\nDatum\tWGS84\n",
       "EPSG:32632", 8, "Datum WGS84 written as GEOGCS \"GCS_WGS_1984\""},
      {"Lambert azimuthal: centre, then false easting and northing",
       "Projection LAMBERT_AZIMUTHAL\nDatum ETRS89\nParameters\n10 0 0\n52 0 0\n4321000\n"
       "3210000\n",
       "EPSG:3035", 4, "value 10 0 0 written as Central_Meridian 10"},
      {"polar stereographic of the south",
       "Projection POLAR\nDatum WGS84\nParameters\n"
       "0\n-71 0 0\n0\n0\n",
       "EPSG:3031", 1, "Projection POLAR written as PROJECTION \"Stereographic_South_Pole\""},
      {"trailing zero values", "Projection MERCATOR\nDatum WGS84\nParameters\n0\n0\n0\n0\n0 0 0\n",
       "EPSG:3395", 8, "value 0 0 0 past MERCATOR's parameters left out"},
  };
  for (const Case& c : cases) {
    // There are three outcomes: no value when the text is not of this format, a value with
    // notWritten set when it is but can't be written, and a value with text when it was written.
    // The two ASSERTs below leave only the third.
    const std::optional<EsriRewrite> rewrite = rewriteArcInfoKeywords(c.text);
    ASSERT_TRUE(rewrite.has_value()) << c.what;
    ASSERT_FALSE(rewrite->notWritten) << c.what << ": " << *rewrite->notWritten;
    EXPECT_EQ(codeOfRewrite(*rewrite), c.code) << c.what << "\n" << rewrite->text;
    // The change is matched word for word, because it is what tells a user how a keyword was read.
    // On failure every recorded change is printed beside the case.
    EXPECT_TRUE(hasChange(*rewrite, c.line, c.change)) << c.what << "\n" << listed(*rewrite);
    EXPECT_FALSE(rewrite->claim) << c.what;
    for (std::size_t i = 1; i < rewrite->changes.size(); ++i)
      EXPECT_LE(rewrite->changes[i - 1].place.line, rewrite->changes[i].place.line) << c.what;
  }
}

// These texts are of the format but can't be written as asked. The rewriter must still return a
// value, with the reason and the line it applies to, and must leave the text empty.
TEST(ArcInfoKeywords, SaysWhyItCannotWriteADescription) {
  struct Case {
    const char* what;
    const char* text;
    int line;
    const char* reason;
  };
  const Case cases[] = {
      {"a projection the host has no type for",
       "Projection HOTINE\nDatum NAD83\nUnits METERS\nParameters\n1\n", 1,
       "Projection HOTINE is no projection this reader maps onto one of the host's"},
      {"a spheroid the catalogue does not know",
       "Projection UTM\nZone 10\nSpheroid MOON\nParameters\n", 3,
       "Spheroid MOON is no spheroid the catalogue knows"},
      {"an unknown datum with no spheroid", "Projection UTM\nZone 10\nDatum AI_RGF93\nParameters\n",
       3, "Datum AI_RGF93 is no datum the catalogue knows, and no Spheroid gives its ellipsoid"},
      {"a spheroid that is not the datum's",
       "Projection UTM\nZone 10\nDatum NAD83\nSpheroid CLARKE1866\nParameters\n", 4,
       "Spheroid CLARKE1866 is not the spheroid of Datum NAD83"},
      {"no datum and no spheroid", "Projection UTM\nZone 10\nParameters\n", 1,
       "neither Datum nor Spheroid says which geographic system the Projection is on"},
      {"a turned quadrant", "Projection UTM\nZone 10\nDatum NAD83\nQuadrant 2\nParameters\n", 4,
       "Quadrant 2 turns the axes, which ESRI WKT cannot say"},
      {"UTM without a zone", "Projection UTM\nDatum NAD83\nParameters\n", 1,
       "Projection UTM needs a Zone"},
      {"a zone out of range", "Projection UTM\nZone 61\nDatum NAD83\nParameters\n", 2,
       "Zone 61 is no UTM zone (1 to 60, negative in the south)"},
      {"a FIPS code under Zone, which gives ArcInfo's zone numbers",
       "Projection STATEPLANE\nZone 405\nDatum NAD27\nParameters\n", 2,
       "Zone 405 is no ArcInfo State Plane zone number (3101, 3126 and on in steps of 25; "
       "Fipszone gives a FIPS code)"},
      {"Fipszone and Zone of two zones",
       "Projection STATEPLANE\nFipszone 101\nZone 4801\nDatum NAD27\nParameters\n", 3,
       "Zone 4801 is FIPS zone 3101, not Fipszone's 0101"},
      {"State Plane without a zone", "Projection STATEPLANE\nDatum NAD83\nParameters\n", 1,
       "Projection STATEPLANE needs a Fipszone or a Zone"},
      {"State Plane with a value in Parameters",
       "Projection STATEPLANE\nFipszone 406\nDatum NAD83\nParameters\n2000000\n", 5,
       "Parameters gives more values than the 0 STATEPLANE takes: 2000000"},
      {"a spheroid far from the datum's, though 0.1 mm from another datum's",
       "Projection GEOGRAPHIC\nDatum NAD27\nSpheroid GRS1980\nParameters\n", 3,
       "Spheroid GRS1980 is not the spheroid of Datum NAD27"},
      {"a State Plane zone the catalogue has no system of",
       "Projection STATEPLANE\nFipszone 9876\nDatum NAD83\nParameters\n", 2,
       "the catalogue has no State Plane system of FIPS zone 9876 on D_North_American_1983 in "
       "Meter"},
      {"too few values", "Projection LAMBERT\nDatum NAD83\nParameters\n33 0 0\n45 0 0\n", 3,
       "Parameters gives 2 values; LAMBERT takes 6"},
      {"a value past the list that is not zero",
       "Projection POLYCONIC\nDatum WGS84\nParameters\n0\n0\n0\n0\n7\n", 8,
       "Parameters gives more values than the 4 POLYCONIC takes: 7"},
      {"a sphere's radius before the centre",
       "Projection LAMBERT_AZIMUTHAL\nDatum WGS84\nParameters\n6370997\n10\n52\n0\n0\n", 4,
       "value 6370997 cannot be the Central_Meridian of LAMBERT_AZIMUTHAL"},
      {"a latitude beyond the pole",
       "Projection LAMBERT\nDatum NAD83\nParameters\n33\n95 0 0\n-96\n39\n0\n0\n", 5,
       "value 95 0 0 cannot be the Standard_Parallel_2 of LAMBERT"},
      {"a scale factor of zero",
       "Projection TRANSVERSE\nDatum NAD83\nParameters\n0\n-96\n0\n0\n0\n", 4,
       "value 0 cannot be the Scale_Factor of TRANSVERSE"},
      {"a projection GDAL does not read either",
       "Projection ROBINSON\nDatum WGS84\nParameters\n0\n0\n0\n", 1,
       "Projection ROBINSON is no projection this reader maps onto one of the host's"},
      {"a value that is no number", "Projection ROBINSON\nDatum WGS84\nParameters\n0\nten\n0\n", 5,
       "Parameters value ten is neither a number nor degrees, minutes and seconds"},
      {"degrees and minutes only", "Projection ROBINSON\nDatum WGS84\nParameters\n0 30\n0\n0\n", 4,
       "Parameters value 0 30 is neither a number nor degrees, minutes and seconds"},
      {"a word that is no keyword", "Projection UTM\nZone 10\nDatum NAD83\nColour BLUE\n", 4,
       "Colour is no keyword of the format"},
      {"minutes beyond 59", "Projection ROBINSON\nDatum WGS84\nParameters\n10 75 0\n0\n0\n", 4,
       "Parameters value 10 75 0 is not degrees, minutes (0 to 59) and seconds (below 60)"},
      {"negative seconds", "Projection ROBINSON\nDatum WGS84\nParameters\n10 0 -5\n0\n0\n", 4,
       "Parameters value 10 0 -5 is not degrees, minutes (0 to 59) and seconds (below 60)"},
      {"a keyword twice", "Projection UTM\nZone 10\nZone 11\nDatum NAD83\n", 3,
       "Zone stands twice"},
      {"an angular unit other than decimal degrees",
       "Projection GEOGRAPHIC\nDatum WGS84\nUnits RADIANS\nParameters\n", 3,
       "Units RADIANS is no angular unit this reader writes (only DD, decimal degrees)"},
      {"a linear unit it does not know", "Projection UTM\nZone 10\nDatum NAD83\nUnits CHAINS\n", 4,
       "Units CHAINS is no linear unit the format has"},
  };
  for (const Case& c : cases) {
    const std::optional<EsriRewrite> rewrite = rewriteArcInfoKeywords(c.text);
    // A refused description still has a value. An empty optional would mean that the text is not
    // of this format, and the reason would be lost.
    ASSERT_TRUE(rewrite.has_value()) << c.what;
    ASSERT_TRUE(rewrite->notWritten) << c.what << ": wrote " << rewrite->text;
    EXPECT_EQ(*rewrite->notWritten, c.reason) << c.what;
    EXPECT_EQ(rewrite->notWrittenPlace.line, c.line) << c.what;
    // With a reason set there must be no text, so that a caller can't pick up a half-written
    // system.
    EXPECT_TRUE(rewrite->text.empty()) << c.what;
  }
}

// An empty optional is how the rewriter declines a text, which leaves it to be read as WKT.
// Declining must not depend on keywords being absent, since several of these texts contain some.
TEST(ArcInfoKeywords, LeavesOtherTextsToTheWktReading) {
  const std::string esriGeographic =
      "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137,298.257223563]],"
      "PRIMEM[\"Greenwich\",0],UNIT[\"Degree\",0.0174532925199433]]";
  // "Projection UTM" inside a quoted WKT name does not count, nor does a Projection line that
  // follows other words. The pointer from c_str() is valid because esriGeographic outlives the
  // array.
  const char* texts[] = {
      "",
      "\n\n",
      esriGeographic.c_str(),
      "PROJCS[\"Projection UTM\"]",
      "Zone 10\nDatum NAD83\n",  // keywords, but no Projection
      "hello\nProjection UTM\n",
  };
  for (const char* text : texts) EXPECT_FALSE(rewriteArcInfoKeywords(text).has_value()) << text;
  // Where the rewrite stops, the column counts the mark's bytes.
  const std::optional<EsriRewrite> marked =
      rewriteArcInfoKeywords("\xEF\xBB\xBFProjection HOTINE\nDatum NAD83\n");
  ASSERT_TRUE(marked && marked->notWritten);
  // Columns count bytes from 1. The mark takes three bytes, so the P of Projection stands at
  // column 4.
  EXPECT_EQ(marked->notWrittenPlace.column, 4);
}

// Every State Plane zone the catalogue has on NAD27 in US survey feet and on NAD83 in metres
// is found by its FIPS number and identifies as a system of that zone.
TEST(ArcInfoKeywords, FindsEveryStatePlaneZoneOfTheCatalogue) {
  // One pass of the test: how a description names the datum and unit, and how the catalogue's
  // tables hold the same two.
  struct Datum {
    const char* arcInfo;
    int32_t datumCode;
    // Metres in one unit, compared with the unit of a catalogue system. The units field below is
    // the same unit as the keyword file writes it, so the two must be changed together.
    double unit;
    const char* units;
  };
  const Datum datums[] = {{"NAD27", 6267, 0.3048006096012192, "FEET"},
                          {"NAD83", 6269, 1.0, "METERS"}};
  const PrjBase& base = PrjBase::getInstance();
  int zones = 0;
  for (const Datum& d : datums) {
    // A set, because the catalogue may hold more than one system of a zone with the same datum and
    // unit, and each zone needs only one description.
    std::set<std::string> fipsZones;
    for (const tagPrjCoorSysTable& p : base.GetPrjCoorSysTable()) {
      const tagGeoCoorSysTable* geo = base.getGeoCoorSysByCode(p.geoCoorSysCode);
      const std::string name(p.name.View());
      const std::size_t at = name.find("FIPS ");
      // The order of these tests matters. A null geo has to be caught before its datumCode is
      // read, and npos before at + 9, which would wrap round to a small number. The 9 is the five
      // characters of "FIPS " and the four of the zone number that substr takes below.
      if (geo == nullptr || geo->datumCode != d.datumCode || !hostref::agree(p.unit, d.unit) ||
          at == std::string::npos || name.size() < at + 9)
        continue;
      // The four characters are kept as text, so a leading zero survives: a name with "FIPS 0406"
      // gives "0406". The description then writes "Fipszone 0406", where the other tests write
      // 406, and the name check at the end needs the zero.
      fipsZones.insert(name.substr(at + 5, 4));
    }
    // If the filter above matched nothing, the loop below would have no zones to try and the test
    // would pass without checking anything. This bound prevents that.
    EXPECT_GT(fipsZones.size(), 100u) << d.arcInfo;
    for (const std::string& fips : fipsZones) {
      ++zones;
      const std::string text = "Projection STATEPLANE\nFipszone " + fips + "\nDatum " + d.arcInfo +
                               "\nUnits " + d.units + "\nParameters\n";
      const std::optional<EsriRewrite> rewrite = rewriteArcInfoKeywords(text);
      ASSERT_TRUE(rewrite.has_value()) << text;
      ASSERT_FALSE(rewrite->notWritten) << text << *rewrite->notWritten;
      const Conversion conversion = convertText("zone", rewrite->text);
      ASSERT_TRUE(conversion.ok) << text;
      const tagPrjCoorSysTable* found =
          base.getPrjCoorSysByCode(conversion.projected.getTavrixCode());
      // A rewrite that identifies as nothing has code -1, which is expected to have no row. The
      // pointer must be checked before its name is read.
      ASSERT_NE(found, nullptr) << text << rewrite->text;
      // Only the zone number in the name is compared. Another system of the same zone is accepted,
      // so this line says nothing about the datum or unit of the one found.
      EXPECT_NE(std::string(found->name.View()).find("FIPS " + fips), std::string::npos)
          << text << found->name.View();
    }
  }
  std::cout << zones << " State Plane zones found by their FIPS number\n";
}

// ArcInfo's zone numbers run from 3101 in steps of 25, and each reads as the FIPS zone it
// stands for: Zone N writes what Fipszone of its code writes, on either datum.
TEST(ArcInfoKeywords, ReadsArcInfosZoneNumbersAsTheirFipsZones) {
  struct Pair {
    int zone;
    std::optional<int> fips;
  };
  // Besides pairs that map, the list tries each way to miss: 3100 is below the first number, 3102
  // lies between two steps, 101 is a FIPS code and not one of ArcInfo's numbers, and 6426 is one
  // step past the last.
  const Pair pairs[] = {{3101, 101},         {3126, 102},          {4801, 3101},
                        {5876, 5101},        {6026, 5200},         {6051, 5201},
                        {6401, 2113},        {3100, std::nullopt}, {3102, std::nullopt},
                        {101, std::nullopt}, {6426, std::nullopt}};
  for (const Pair& p : pairs) EXPECT_EQ(fipsZoneOfArcInfoZone(p.zone), p.fips) << p.zone;

  int written = 0;
  // From 3101 to 6401 in steps of 25 there are (6401 - 3101) / 25 + 1 = 133 numbers, and each of
  // them must have a FIPS zone.
  for (int zone = 3101; zone <= 6401; zone += 25) {
    const std::optional<int> fips = fipsZoneOfArcInfoZone(zone);
    ASSERT_TRUE(fips.has_value()) << zone;
    for (const char* datum : {"NAD27", "NAD83"}) {
      // No Units line is given, so each datum falls back on the zone's default unit. Both
      // descriptions share this tail and differ only in how they name the zone.
      const std::string rest = std::string("\nDatum ") + datum + "\nParameters\n";
      const std::optional<EsriRewrite> byZone =
          rewriteArcInfoKeywords("Projection STATEPLANE\nZone " + std::to_string(zone) + rest);
      const std::optional<EsriRewrite> byFips =
          rewriteArcInfoKeywords("Projection STATEPLANE\nFipszone " + std::to_string(*fips) + rest);
      ASSERT_TRUE(byZone && byFips) << zone;
      // A zone the catalogue has no system of on this datum gives an empty text both ways, and two
      // empty texts are equal. That is why the next check also compares whether each was refused.
      // The reasons themselves are not compared.
      EXPECT_EQ(byZone->text, byFips->text) << zone << " " << datum;
      EXPECT_EQ(byZone->notWritten.has_value(), byFips->notWritten.has_value())
          << zone << " " << datum;
      if (!byZone->notWritten) ++written;
    }
  }
  // 133 numbers on two datums make 266 tries. More than 240 must be written, so at most 25 may be
  // refused, which keeps the equality checks above from passing on empty texts alone.
  EXPECT_GT(written, 240);
  std::cout << written << " State Plane systems found by ArcInfo's zone numbers\n";
}

// A keyword repeated a million times is refused at its second line, and a Parameters list
// is read to the line limit: a list of that many lines is read to its end, one line more
// stops the reading there, whatever follows.
TEST(ArcInfoKeywords, ReadsLongTextsLineByLine) {
  std::string repeated = "Projection UTM\nDatum NAD83\n";
  for (int i = 0; i < 1000000; ++i) repeated += "Zone 10\n";
  const std::optional<EsriRewrite> twice = rewriteArcInfoKeywords(repeated);
  ASSERT_TRUE(twice && twice->notWritten);
  EXPECT_EQ(*twice->notWritten, "Zone stands twice");
  EXPECT_EQ(twice->notWrittenPlace.line, 4);

  const std::string head = "Projection POLYCONIC\nDatum WGS84\nParameters\n";
  std::string values = head;
  for (int line = 4; line < kMaxKeywordLines; ++line) values += "0 0 0 /* nothing\n";
  // A surplus value other than zero is refused, so a 1 on the last allowed line proves that this
  // line was read. The line end after it does not count as one more line.
  const std::optional<EsriRewrite> whole = rewriteArcInfoKeywords(values + "1\n");
  ASSERT_TRUE(whole && whole->notWritten);
  EXPECT_EQ(*whole->notWritten, "Parameters gives more values than the 4 POLYCONIC takes: 1");
  EXPECT_EQ(whole->notWrittenPlace.line, kMaxKeywordLines);
  // The same length with a zero at the end is written, so a text of exactly the limit is still
  // within it.
  const std::optional<EsriRewrite> zeros = rewriteArcInfoKeywords(values + "0\n");
  ASSERT_TRUE(zeros && !zeros->notWritten) << *zeros->notWritten;
  // Each dropped zero may be recorded as a change, so the list grows with the file. Two changes a
  // line is the most accepted here.
  EXPECT_LE(zeros->changes.size(), static_cast<std::size_t>(2 * kMaxKeywordLines));

  // Both texts run past the limit. The first has a surplus zero there, the second blank lines and
  // then a 1 that would be refused for its value. The limit must be the reason for both, at the
  // first line beyond it, which shows that blank lines count too.
  for (const char* past : {"0\n0\n", "0\n\n\n1\n"}) {
    const std::optional<EsriRewrite> more = rewriteArcInfoKeywords(values + past);
    ASSERT_TRUE(more && more->notWritten);
    EXPECT_EQ(*more->notWritten,
              "the text has more than 10000 lines, and a keyword file a few dozen");
    EXPECT_EQ(more->notWrittenPlace.line, kMaxKeywordLines + 1);
  }
}

// The file of many megabytes of Parameters lines stops at the limit of lines, with the
// reason, and a line of many words or a word of many bytes at theirs; the rewrite keeps no
// more than a line's words and a word's bytes of what lies past them. Before the Projection
// line, a text past the limits is not of the format as far as it is read.
TEST(ArcInfoKeywords, StopsAtTheLimitsOfTheFormat) {
  // A text that breaks one limit, with the exact place and reason of the stop. The place is where
  // the first line, word or byte run over the limit begins, not where the text ends.
  struct Case {
    const char* what;
    std::string text;
    int line;
    int column;
    std::string reason;
  };
  const std::string head = "Projection MERCATOR\nDatum WGS84\nParameters\n";
  // Each added line is two bytes, so 16 MiB holds over eight million of them, of which only those
  // up to the line limit may be read.
  std::string lines = head;
  while (lines.size() < 16u << 20) lines += "0\n";
  std::string words = head;
  for (int i = 0; i < 100000; ++i) words += "0 ";
  const std::string longWord = head + "1" + std::string(1u << 20, '0') + "\n";
  const Case cases[] = {
      {"16 MB of Parameters lines", lines, kMaxKeywordLines + 1, 1,
       "the text has more than 10000 lines, and a keyword file a few dozen"},
      {"a line of many words", words, 4, 1 + 2 * kMaxKeywordLineWords,
       "line 4 has more than 32 words"},
      {"a word of a megabyte", longWord, 4, 1, "a word of more than 256 bytes stands here"},
  };
  for (const Case& c : cases) {
    const std::optional<EsriRewrite> rewrite = rewriteArcInfoKeywords(c.text);
    ASSERT_TRUE(rewrite && rewrite->notWritten) << c.what;
    EXPECT_EQ(*rewrite->notWritten, c.reason) << c.what;
    EXPECT_EQ(rewrite->notWrittenPlace.line, c.line) << c.what;
    EXPECT_EQ(rewrite->notWrittenPlace.column, c.column) << c.what;
    // The Projection and Datum lines before the stop were readable, yet no change may be recorded
    // for them, because a change describes something that was written.
    EXPECT_TRUE(rewrite->changes.empty()) << c.what;  // nothing was written
    // Without its Projection line, the same text is not read as keywords.
    EXPECT_FALSE(rewriteArcInfoKeywords(c.text.substr(c.text.find('\n') + 1))) << c.what;
  }
}

// What the reader reads otherwise than the file writes it is said in a warning at its place.
TEST(ArcInfoKeywords, WarnsOfWhatItReadsOtherwise) {
  struct Case {
    const char* what;
    const char* text;
    const char* code;
    const char* warning;  // the one warning
  };
  const Case cases[] = {
      {"a spheroid 0.1 mm from the datum's",
       "Projection GEOGRAPHIC\nDatum WGS84\nZunits METERS\nUnits DD\nSpheroid GRS1980\n"
       "Parameters\n",
       "EPSG:4326",
       "5:1 Spheroid GRS1980 is not the spheroid of Datum WGS84, whose axes are within 0.2 "
       "mm of its: read as the datum's \"WGS_1984\""},
      {"a UTM shift other than the false origin",
       "Projection UTM\nZone 47\nDatum WGS84\nXshift 1000\nParameters\n", "none",
       "4:1 Xshift 1000 is not the zone's own False_Easting: added to it, the system is not the "
       "UTM zone's"},
      {"a north shift beside the south's false northing",
       "Projection UTM\nZone -47\nDatum WGS84\nYshift 20\nParameters\n", "none",
       "4:1 Yshift 20 is not the zone's own False_Northing: added to it, the system is not the "
       "UTM zone's"},
  };
  for (const Case& c : cases) {
    const std::optional<EsriRewrite> rewrite = rewriteArcInfoKeywords(c.text);
    ASSERT_TRUE(rewrite && !rewrite->notWritten) << c.what;
    EXPECT_EQ(codeOfRewrite(*rewrite), c.code) << c.what << "\n" << rewrite->text;
    // Exactly one warning is expected. This must be an ASSERT, because the next line reads the
    // first element.
    ASSERT_EQ(rewrite->warnings.size(), 1u) << c.what;
    EXPECT_EQ(rewrite->warnings[0], c.warning) << c.what;
    // The tool reports them with the system the rewrite converts to.
    const Conversion conversion = convertText("warned", c.text);
    // Here convertText was given the keyword text itself, not the rewrite, so it has to do the
    // rewriting on its own and hold the result in rewritten. Both it and its success are needed
    // before its warnings are read.
    ASSERT_TRUE(conversion.rewritten && conversion.rewritten->ok) << c.what;
    const std::vector<std::string>& warnings = conversion.rewritten->identification.warnings;
    // The warning is searched for instead of compared with the whole list, because identification
    // may add warnings of its own.
    EXPECT_NE(std::find(warnings.begin(), warnings.end(), c.warning), warnings.end()) << c.what;
  }
  // What the file writes as the reader reads it warns of nothing.
  const std::optional<EsriRewrite> plain = rewriteArcInfoKeywords(
      "Projection UTM\nZone 47\nDatum WGS84\nSpheroid WGS84\nXshift 500000\n"
      "Yshift 10000000\nParameters\n");
  ASSERT_TRUE(plain && !plain->notWritten);
  // The message is built only when the check fails, that is when the list has an element, so
  // front() is not called on an empty one.
  EXPECT_TRUE(plain->warnings.empty()) << plain->warnings.front();
}

// The fields of each line of a TAB-separated fixture that is not a comment.
std::vector<std::vector<std::string>> rowsOf(const std::string& fixture) {
  // Cells are split at each TAB. An empty cell between two TABs is kept, but one after the last
  // TAB is not returned by getline, so a row whose last cell is empty comes out one field short.
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(testsupport::fixtureText(fixture));
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream cells(line);
    std::string cell;
    while (std::getline(cells, cell, '\t')) fields.push_back(cell);
    rows.push_back(fields);
  }
  return rows;
}

// Every projection the reader writes, in a file of its own, reads as GDAL reads it: the same
// EPSG code where GDAL names one, and the projection, parameters and unit of GDAL's reading
// (written by GDAL in ESRI's form, then converted here). GDAL's answers are committed beside
// the files by tools/arcinfo_gdal_readings.py.
TEST(ArcInfoKeywords, ReadsEveryProjectionAsGdalDoes) {
  const std::vector<std::string_view> claimed = arcInfoProjections();
  // The projection names taken from the files themselves. They are compared with the reader's own
  // list at the end, so a projection added to the reader without a file fails the test.
  std::set<std::string> compared;
  const PrjBase& base = PrjBase::getInstance();
  for (const std::vector<std::string>& row : rowsOf("arcinfo/peers/gdal-readings.tsv")) {
    // The fields are the file's name, the code GDAL gives or "-", and GDAL's reading as WKT.
    ASSERT_EQ(row.size(), 3u);
    const std::string& file = row[0];
    const std::string text = testsupport::fixtureText("arcinfo/peers/" + file);
    const std::optional<EsriRewrite> rewrite = rewriteArcInfoKeywords(text);
    ASSERT_TRUE(rewrite.has_value()) << file;
    ASSERT_FALSE(rewrite->notWritten) << file << ": " << *rewrite->notWritten;
    // With "-" there is no code to compare, and only the comparison of the two systems below tests
    // such a file.
    if (row[1] != "-") {
      EXPECT_EQ(codeOfRewrite(*rewrite), row[1]) << file << "\n" << rewrite->text;
    }

    // Both texts go through the same converter, so a difference between the results comes from how
    // the keywords were read and not from how WKT is converted.
    const Conversion ours = convertText(file, rewrite->text);
    const Conversion gdals = convertText(file, row[2]);
    ASSERT_TRUE(ours.ok && gdals.ok) << file;
    const bool projected = holdsProjectedSystem(ours.projected);
    // One projected and one geographic system have nothing comparable. When both are geographic,
    // the rest is skipped and the code above is the only value checked.
    ASSERT_EQ(projected, holdsProjectedSystem(gdals.projected)) << file;
    if (projected) {
      const PrjCoorSys& a = ours.projected;
      const PrjCoorSys& b = gdals.projected;
      // Parameters are compared by position, and a position means the same in both only when the
      // projection type is the same. The type, its table row and the two sizes are therefore
      // asserted before the loop indexes anything.
      ASSERT_EQ(a.getProjectionType(), b.getProjectionType()) << file;
      EXPECT_TRUE(hostref::agree(a.getUnit(), b.getUnit())) << file;
      const tagPrjTypeTable* type = base.getPrjTypeByCode(a.getProjectionType());
      ASSERT_NE(type, nullptr) << file;
      ASSERT_EQ(a.getParameters().size(), b.getParameters().size()) << file;
      for (std::size_t i = 0; i < a.getParameters().size(); ++i) {
        // The name from the type's table decides what kind of value this is, and so how the two
        // numbers are compared. The unit is passed along for that comparison.
        const std::string_view name = type->parameterName[i].View();
        EXPECT_TRUE(hostref::parameterValuesAgree(hostref::kindOfParameter(name),
                                                  a.getParameters()[i], b.getParameters()[i],
                                                  a.getUnit()))
            << file << " " << name << ": " << a.getParameters()[i] << " here, "
            << b.getParameters()[i] << " in GDAL's reading";
      }
    }
    // Takes the projection's name from the file's first line, which must separate it with spaces
    // and not TABs. In "Projection    UTM" the first space is at 10, the name starts at 14 and
    // ends at 17, which gives "UTM". The line-end characters in the search stop a CR from becoming
    // part of the name.
    const std::size_t at = text.find_first_not_of(' ', text.find(' '));
    compared.insert(text.substr(at, text.find_first_of(" \r\n", at) - at));
  }
  for (const std::string_view name : claimed)
    EXPECT_EQ(compared.count(std::string(name)), 1u) << name << " has no file read by GDAL";
  // Every claimed name was found above, so equal sizes mean that the files hold no projection the
  // reader does not claim.
  EXPECT_EQ(compared.size(), claimed.size());
}

// Files as ArcInfo wrote them beside coverages and grids: CR LF line ends, a "/*" comment
// after each value.
TEST(ArcInfoKeywords, ReadsFixtureFiles) {
  struct Case {
    const char* file;
    const char* code;
  };
  const Case cases[] = {
      {"arcinfo/stateplane-nad83-feet.prj", "EPSG:2230"},
      {"arcinfo/lambert-dms-comments.prj", "ESRI:102004"},
  };
  for (const Case& c : cases) {
    const std::optional<EsriRewrite> rewrite =
        rewriteArcInfoKeywords(testsupport::fixtureText(c.file));
    ASSERT_TRUE(rewrite.has_value()) << c.file;
    ASSERT_FALSE(rewrite->notWritten) << c.file << ": " << *rewrite->notWritten;
    EXPECT_EQ(codeOfRewrite(*rewrite), c.code) << c.file << "\n" << rewrite->text;
  }
  const std::optional<EsriRewrite> lambert =
      rewriteArcInfoKeywords(testsupport::fixtureText("arcinfo/lambert-dms-comments.prj"));
  ASSERT_TRUE(lambert && !lambert->notWritten);
  EXPECT_TRUE(hasChange(*lambert, 11, "value -96 0 0.000 written as Central_Meridian -96"))
      << listed(*lambert);
}

}  // namespace
}  // namespace prjimport
