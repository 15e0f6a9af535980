// ArcInfo's keyword files, written as ESRI WKT and identified from that text.
#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <string>

#include "Conversion.h"
#include "Fixtures.h"
#include "host/PrjBase.h"
#include "hostref/Agreement.h"
#include "hostref/Catalogue.h"
#include "hostref/Identification.h"
#include "rewrite/ArcInfoKeywords.h"

namespace prjimport {
namespace {

// The code the rewritten text identifies as, as users write it; "none" when it converts
// to no catalogue system, or the converter's reason when it does not convert.
std::string codeOfRewrite(const EsriRewrite& rewrite) {
  // The rewritten text goes through the ordinary converter, so a case passes only if the converter
  // accepts the text and recognises the system in it. What the rewriter believes about the system
  // plays no part.
  const Conversion conversion = convertText("rewrite", rewrite.text);
  if (!conversion.ok) return "not converted: " + conversion.report.failure->reason;
  // The code of the projected object is read for geographic results too, which is why the next
  // lines have to ask which kind of system it holds.
  const int32_t code = conversion.projected.getTavrixCode();
  if (code == -1) return "none";
  const bool projected = holdsProjectedSystem(conversion.projected);
  const hostref::SystemInfo* info =
      hostref::systemInfo(PrjBase::getInstance().GetContents(), code, projected);
  // A code without catalogue information is returned as a bare number. It cannot equal an expected
  // "EPSG:..." text, so the failed comparison shows the code.
  return info != nullptr ? hostref::codeText(info->authority, info->authorityCode)
                         : std::to_string(code);
}

// The line and the whole text of the change have to match. The column is not compared, so the
// tables below need not give one.
bool hasChange(const EsriRewrite& rewrite, int line, const std::string& change) {
  for (const RewriteChange& c : rewrite.changes)
    if (c.place.line == line && c.change == change) return true;
  return false;
}

// Puts all changes into a failure message, one a line as line:column and text, so a mismatch shows
// what was reported instead.
std::string listed(const EsriRewrite& rewrite) {
  std::string out;
  for (const RewriteChange& c : rewrite.changes)
    out +=
        std::to_string(c.place.line) + ":" + std::to_string(c.place.column) + " " + c.change + "\n";
  return out;
}

// Each text has to be written, convert to the expected system and report one chosen change at its
// line. "none" stands for a rewrite that converts but matches no catalogue system, which is a
// success here.
TEST(ArcInfoKeywords, WritesTheSystemDescribedAndItIdentifies) {
  struct Case {
    const char* what;
    const char* text;
    const char* code;    // what the rewritten text identifies as
    int line;            // a change expected at this line
    const char* change;  // the change
  };
  const Case cases[] = {
      {"UTM north, every keyword GDAL writes",
       "Projection    UTM\nZone          10\nDatum         NAD83\nSpheroid      GRS80\n"
       "Units         METERS\nZunits        NO\nXshift        0.0\nYshift        0.0\n"
       "Parameters    \n",
       "EPSG:26910", 2, "Zone 10 written as Central_Meridian -123"},
      {"UTM south by Yshift",
       "Projection UTM\nZone 33\nDatum WGS84\nUnits METERS\n"
       "Yshift 10000000\nParameters\n",
       "EPSG:32733", 5, "Yshift 10000000 added to False_Northing"},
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
      {"State Plane NAD27, in feet by default, the zone under Zone",
       "Projection STATEPLANE\nZone 405\nDatum NAD27\nParameters\n", "EPSG:26745", 2,
       "Zone 405 written as PROJCS \"NAD_1927_StatePlane_California_V_FIPS_0405\""},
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
    const std::optional<EsriRewrite> rewrite = rewriteArcInfoKeywords(c.text);
    // Two things can go wrong and they are kept apart: no value means that the text was not taken
    // for ArcInfo keywords at all, while notWritten means that it was, but could not be rewritten.
    ASSERT_TRUE(rewrite.has_value()) << c.what;
    ASSERT_FALSE(rewrite->notWritten) << c.what << ": " << *rewrite->notWritten;
    EXPECT_EQ(codeOfRewrite(*rewrite), c.code) << c.what << "\n" << rewrite->text;
    EXPECT_TRUE(hasChange(*rewrite, c.line, c.change)) << c.what << "\n" << listed(*rewrite);
    // None of these texts names a catalogue code, so there is nothing for a claim to hold.
    EXPECT_FALSE(rewrite->claim) << c.what;
    for (std::size_t i = 1; i < rewrite->changes.size(); ++i)
      EXPECT_LE(rewrite->changes[i - 1].place.line, rewrite->changes[i].place.line) << c.what;
  }
}

// The refusals are part of what the user reads, so the full wording is compared, along with the
// line it points at. A reason that concerns something absent points at the line that needs it,
// such as Projection for a missing Zone.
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
       "Units CHAINS is no linear unit this reader knows"},
  };
  for (const Case& c : cases) {
    const std::optional<EsriRewrite> rewrite = rewriteArcInfoKeywords(c.text);
    ASSERT_TRUE(rewrite.has_value()) << c.what;
    // This has to hold before the reason is dereferenced. If it does not, the message shows the
    // text that should have been refused.
    ASSERT_TRUE(rewrite->notWritten) << c.what << ": wrote " << rewrite->text;
    EXPECT_EQ(*rewrite->notWritten, c.reason) << c.what;
    EXPECT_EQ(rewrite->notWrittenPlace.line, c.line) << c.what;
    // A refusal leaves no partial text behind that a caller could take for a result.
    EXPECT_TRUE(rewrite->text.empty()) << c.what;
  }
}

// No value, rather than a refusal, tells the caller to go on with the WKT reading. Were such a
// text refused here, its user would get a reason about a format that the file is not in.
TEST(ArcInfoKeywords, LeavesOtherTextsToTheWktReading) {
  // The array below keeps only this string's c_str() pointer, so the string has to outlive the
  // loop over it.
  const std::string esriGeographic =
      "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137,298.257223563]],"
      "PRIMEM[\"Greenwich\",0],UNIT[\"Degree\",0.0174532925199433]]";
  // A text counts as ArcInfo's only if it begins with a keyword and has a Projection among its
  // keywords. A Projection line after "hello" is not enough, nor is the word inside a quoted WKT
  // name.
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
  // The byte-order mark takes three bytes, so Projection starts at column 4 on the first line. The
  // column is therefore a place in the file as stored, not in the text after the mark was dropped.
  EXPECT_EQ(marked->notWrittenPlace.column, 4);
}

// Every State Plane zone the catalogue has on NAD27 in US survey feet and on NAD83 in metres
// is found by its FIPS number and identifies as a system of that zone.
TEST(ArcInfoKeywords, FindsEveryStatePlaneZoneOfTheCatalogue) {
  // The name and unit words go into the keyword text; the code and the unit's length in metres
  // pick the matching catalogue rows. Both halves of a row have to describe the same systems.
  struct Datum {
    const char* arcInfo;
    int32_t datumCode;
    double unit;
    const char* units;
  };
  // 0.3048006096012192 is the US survey foot, 1200/3937 of a metre. The international foot of
  // 0.3048 is a different unit and must not be put in its place.
  const Datum datums[] = {{"NAD27", 6267, 0.3048006096012192, "FEET"},
                          {"NAD83", 6269, 1.0, "METERS"}};
  const PrjBase& base = PrjBase::getInstance();
  int zones = 0;
  for (const Datum& d : datums) {
    // Several catalogue systems can carry the same FIPS number, and the set makes sure that each
    // number is tried once per datum.
    std::set<std::string> fipsZones;
    for (const tagPrjCoorSysTable& p : base.GetPrjCoorSysTable()) {
      const tagGeoCoorSysTable* geo = base.getGeoCoorSysByCode(p.geoCoorSysCode);
      const std::string name(p.name.View());
      const std::size_t at = name.find("FIPS ");
      // Rows are kept if their geographic system is known and on this datum, their unit agrees and
      // their name has room for "FIPS " and four more characters, 5 + 4 = 9. The null test has to
      // come first, and the length test keeps a cut-off number out of the set.
      if (geo == nullptr || geo->datumCode != d.datumCode || !hostref::agree(p.unit, d.unit) ||
          at == std::string::npos || name.size() < at + 9)
        continue;
      // From a name that ends in "FIPS 0406" this takes "0406", leading zero included, and that is
      // how the number goes into the text below.
      fipsZones.insert(name.substr(at + 5, 4));
    }
    // If the filter matched nothing, the loop below would check nothing and still pass. This lower
    // bound catches a change in the catalogue's names or units that would empty the set.
    EXPECT_GT(fipsZones.size(), 100u) << d.arcInfo;
    for (const std::string& fips : fipsZones) {
      ++zones;
      // The unit is written out although the zone has a default, so that the text asks for exactly
      // the unit the rows were chosen by.
      const std::string text = "Projection STATEPLANE\nFipszone " + fips + "\nDatum " + d.arcInfo +
                               "\nUnits " + d.units + "\nParameters\n";
      const std::optional<EsriRewrite> rewrite = rewriteArcInfoKeywords(text);
      ASSERT_TRUE(rewrite.has_value()) << text;
      ASSERT_FALSE(rewrite->notWritten) << text << *rewrite->notWritten;
      const Conversion conversion = convertText("zone", rewrite->text);
      ASSERT_TRUE(conversion.ok) << text;
      const tagPrjCoorSysTable* found =
          base.getPrjCoorSysByCode(conversion.projected.getTavrixCode());
      ASSERT_NE(found, nullptr) << text << rewrite->text;
      // The number in the name is compared, not the code, because any system of the zone is a
      // right answer.
      EXPECT_NE(std::string(found->name.View()).find("FIPS " + fips), std::string::npos)
          << text << found->name.View();
    }
  }
  std::cout << zones << " State Plane zones found by their FIPS number\n";
}

// A keyword repeated a million times is read once and refused at its second line, and
// a long Parameters list is read to its end: each line is read once.
TEST(ArcInfoKeywords, ReadsLongTextsLineByLine) {
  std::string repeated = "Projection UTM\nDatum NAD83\n";
  // No time limit is asserted. The count is large enough that a reader going over the text again
  // for each line would show as a test that hardly ends.
  for (int i = 0; i < 1000000; ++i) repeated += "Zone 10\n";
  const std::optional<EsriRewrite> twice = rewriteArcInfoKeywords(repeated);
  ASSERT_TRUE(twice && twice->notWritten);
  EXPECT_EQ(*twice->notWritten, "Zone stands twice");
  EXPECT_EQ(twice->notWrittenPlace.line, 4);

  std::string values = "Projection POLYCONIC\nDatum WGS84\nParameters\n";
  for (int i = 0; i < 200000; ++i) values += "0 0 0 /* nothing\n";
  values += "1\n";
  const std::optional<EsriRewrite> many = rewriteArcInfoKeywords(values);
  ASSERT_TRUE(many && many->notWritten);
  EXPECT_EQ(many->notWrittenPlace.line, 200004);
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
    // The whole way is checked, from the file's bytes to the catalogue code. A carriage return or
    // a comment left in a value would stop the text from identifying.
    EXPECT_EQ(codeOfRewrite(*rewrite), c.code) << c.file << "\n" << rewrite->text;
  }
  const std::optional<EsriRewrite> lambert =
      rewriteArcInfoKeywords(testsupport::fixtureText("arcinfo/lambert-dms-comments.prj"));
  ASSERT_TRUE(lambert && !lambert->notWritten);
  // The change quotes the value as the file spells it, with 0.000 for the seconds, but without the
  // comment and the line end that follow it. The number written is the plain -96.
  EXPECT_TRUE(hasChange(*lambert, 11, "value -96 0 0.000 written as Central_Meridian -96"))
      << listed(*lambert);
}

}  // namespace
}  // namespace prjimport
