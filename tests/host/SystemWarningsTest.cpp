// What the identification warns of when it finds a system: a deprecated system and what
// replaces it, and a file's name that names another system than the one its definition is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Conversions.h"
#include "ScopedCatalogue.h"
#include "hostref/Identification.h"

namespace {

using testsupport::ScopedCatalogue;

// The about rows give the authority, code and name that warnings print; 4326 and 4269 have none
// and are printed as EPSG with the name of their own row. The othername rows give names to
// authority codes. EPSG:3857, EPSG:4979, ESRI:102998 and ESRI:102997 have no system row here, so
// warnings call them systems the host cannot hold, while the one for EPSG:32632 is just a further
// name of a system that is present.
const std::string kCatalogue =
    "spheroid\t7030\tS WGS1984\t6378137\t298.257223563\n"
    "spheroid\t7019\tS GRS1980\t6378137\t298.257222101\n"
    "datum\t6326\tD WGS 1984\t7030\n"
    "datum\t6269\tD North American 1983\t7019\n"
    "datum\t6152\tD North American 1983 HARN\t7019\n"
    "datum\t50001\tD ITRF 2014\t7019\n"
    "geographic\t4326\tGCS WGS 1984\t6326\tGreenwich\t0\tDegree\t0.0174532925199433\n"
    "geographic\t4269\tGCS North American 1983\t6269\tGreenwich\t0\tDegree\t"
    "0.0174532925199433\n"
    "geographic\t4152\tGCS NAD83(HARN)\t6152\tGreenwich\t0\tDegree\t0.0174532925199433\n"
    // An ESRI geographic system whose own code does not fit 16 bits.
    "geographic\t60001\tGCS ITRF 2014\t50001\tGreenwich\t0\tDegree\t0.0174532925199433\n"
    "projection\t0\tFalse_Easting\tFalse_Northing\tCentral_Meridian\tScale_Factor\t"
    "Latitude_Of_Origin\n"
    "projection\t16\tFalse_Easting\tFalse_Northing\tCentral_Meridian\tStandard_Parallel_1\n"
    "projected\t32632\tWGS 1984 UTM Zone 32N\t4326\t0\tMeter\t1\t500000\t0\t9\t0.9996\t0\n"
    "projected\t32633\tWGS 1984 UTM Zone 33N\t4326\t0\tMeter\t1\t500000\t0\t15\t0.9996\t0\n"
    "projected\t3395\tWGS 1984 World Mercator\t4326\t16\tMeter\t1\t0\t0\t0\t0\n"
    // Deprecated, with two replacements and with none.
    "projected\t2063\tOld Grid\t4326\t0\tMeter\t1\t500000\t0\t-15\t0.9996\t0\n"
    "projected\t2064\tOld Grid Two\t4326\t0\tMeter\t1\t500000\t0\t-9\t0.9996\t0\n"
    "projected\t60010\tITRF 2014 TM 12\t60001\t0\tMeter\t1\t500000\t0\t12\t0.9996\t0\n"
    "alias\tprojected\t32632\tUTM Shared\n"
    "alias\tprojected\t32633\tUTM Shared\n"
    "about\tprojected\t32632\tEPSG\tlive\tWGS 84 / UTM zone 32N\n"
    "about\tprojected\t32633\tEPSG\tlive\tWGS 84 / UTM zone 33N\n"
    "about\tprojected\t3395\tEPSG\tlive\tWGS 84 / World Mercator\n"
    "about\tprojected\t2063\tEPSG\tdeprecated\tDabola 1981 / UTM zone 28N\n"
    "about\tprojected\t2064\tEPSG\tdeprecated\tOld grid two\n"
    "about\tgeographic\t4152\tEPSG\tlive\tNAD83(HARN)\n"
    "about\tgeographic\t60001\tESRI:104258\tlive\tGCS_ITRF_2014\n"
    "about\tprojected\t60010\tESRI:102999\tlive\tITRF_2014_TM_12\n"
    "replaced\tprojected\t2063\tEPSG:3461\tDabola 1981 / UTM zone 28N\n"
    "replaced\tprojected\t2063\tESRI:102063\tDabola_Other\n"
    "othername\tprojected\tEPSG:3857\tWGS_84_Pseudo_Mercator\n"
    "othername\tprojected\tEPSG:32632\tWGS 84 / UTM zone 32N (3D)\n"
    "othername\tprojected\tESRI:102998\tITRF_2014_TM_Shared\n"
    "othername\tprojected\tESRI:102997\tITRF 2014 TM Shared\n"
    "othername\tgeographic\tEPSG:4979\tWGS 84 (3D)\n";

// Ends at its own closing bracket without a comma, so it can stand alone as a root or be put
// inside a PROJCS, where the text after it brings the comma.
const std::string kWgs84 =
    "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
    "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
// Used both inside a PROJCS, where it leads to 60010, and as a root of its own, where it leads to
// 60001.
const std::string kItrf =
    "GEOGCS[\"GCS_ITRF_2014\",DATUM[\"D_ITRF_2014\",SPHEROID[\"GRS_1980\",6378137.0,"
    "298.257222101]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";

// A Transverse Mercator PROJCS of this name on geographic, at this central meridian.
std::string transverseMercator(const std::string& name, const std::string& geographic,
                               const std::string& meridian) {
  // The meridian is pasted in as text and decides which row matches. On kWgs84, 9 gives 32632, 15
  // gives 32633, -15 gives 2063, -9 gives 2064, and 10 fits no row; on kItrf, 12 gives 60010. The
  // name has no part in that choice.
  return "PROJCS[\"" + name + "\"," + geographic +
         ",PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"False_Easting\",500000.0],"
         "PARAMETER[\"False_Northing\",0.0],PARAMETER[\"Central_Meridian\"," +
         meridian +
         "],PARAMETER[\"Scale_Factor\",0.9996],PARAMETER[\"Latitude_Of_Origin\",0.0],"
         "UNIT[\"Meter\",1.0]]";
}

// A GEOGCS of this name on NAD83's datum.
std::string nad83Named(const std::string& name) {
  // The datum is fixed, so the system found is 4269 whatever the name, and the name can change
  // only the warnings. A case that needs another datum under such a name has to write out its
  // GEOGCS.
  return "GEOGCS[\"" + name +
         "\",DATUM[\"D_North_American_1983\",SPHEROID[\"GRS_1980\",6378137.0,298.257222101]],"
         "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
}

// GoogleTest makes a new fixture object for each test, so a test added here gets a catalogue of
// its own, in place before its body starts and released after it ends.
class SystemWarnings : public ::testing::Test {
 protected:
  ScopedCatalogue catalogue_{kCatalogue};
};

// Each case sets a definition, which decides the code, against a name, which may point elsewhere.
// A name warning is due only when the name is known for that kind of system and none of its
// bearers is the system found: UTM_Shared belongs to 32632 and 32633, so finding 32633 gives no
// warning.
TEST_F(SystemWarnings, WarnOfWhatTheCodeAloneDoesNotSay) {
  // Begins with the comma that follows the GEOGCS and ends with the bracket that closes the
  // PROJCS, so the caller writes only the opening and the name. Its zeros are the values of row
  // 3395.
  const std::string mercator =
      ",PROJECTION[\"Mercator\"],PARAMETER[\"False_Easting\",0.0],"
      "PARAMETER[\"False_Northing\",0.0],PARAMETER[\"Central_Meridian\",0.0],"
      "PARAMETER[\"Standard_Parallel_1\",0.0],UNIT[\"Meter\",1.0]]";
  struct Case {
    const char* what;
    std::string wkt;
    // The catalogue's own code, or -1 for none. It can differ from the code a warning prints:
    // 60010 is written ESRI:102999 and 60001 is written ESRI:104258.
    int32_t code;
    // In the order they must come, the deprecation before the name, as the case of 2064 has it. An
    // empty list means that there must be no warning at all.
    std::vector<std::string> warnings;
  };
  // Names too long to be remembered are read where they lie: the same answers.
  const std::string padding(1500, '_');
  // 1500 + 21 + 1500 = 3021 characters. Underscores do not count when names are compared, so this
  // still names 32633, and the warning must quote it in full. Letters do count: the same name
  // followed by 1500 x names nothing, and padding alone, with no letter or digit, must not match
  // either.
  const std::string longOther = padding + "WGS_1984_UTM_Zone_33N" + padding;
  const Case cases[] = {
      {"a system found under its own name",
       transverseMercator("WGS_1984_UTM_Zone_32N", kWgs84, "9"),
       32632,
       {}},
      {"a name the catalogue does not know", transverseMercator("My_Grid", kWgs84, "9"), 32632, {}},
      {"a name of a catalogue system another than the one found",
       transverseMercator("WGS_1984_UTM_Zone_33N", kWgs84, "9"),
       32632,
       {"the PROJCS name \"WGS_1984_UTM_Zone_33N\" names EPSG:32633 \"WGS 84 / UTM zone 33N\", "
        "not EPSG:32632 \"WGS 84 / UTM zone 32N\", whose definition the file has"}},
      {"a name of a system the host cannot hold",
       "PROJCS[\"WGS_84_Pseudo_Mercator\"," + kWgs84 + mercator,
       3395,
       {"the PROJCS name \"WGS_84_Pseudo_Mercator\" names EPSG:3857 \"WGS_84_Pseudo_Mercator\" "
        "(a system the host cannot hold), not EPSG:3395 \"WGS 84 / World Mercator\", whose "
        "definition the file has"}},
      {"a name shared by the system found and another",
       transverseMercator("UTM_Shared", kWgs84, "15"),
       32633,
       {}},
      {"an other name of the code found",
       transverseMercator("WGS 84 / UTM zone 32N (3D)", kWgs84, "9"),
       32632,
       {}},
      {"the code found written by its authority",
       transverseMercator("WGS_1984_UTM_Zone_32N", kItrf, "12"),
       60010,
       {"the PROJCS name \"WGS_1984_UTM_Zone_32N\" names EPSG:32632 \"WGS 84 / UTM zone 32N\", "
        "not ESRI:102999 \"ITRF_2014_TM_12\", whose definition the file has"}},
      {"a name of two systems the host cannot hold",
       transverseMercator("ITRF_2014_TM_Shared", kItrf, "12"),
       60010,
       {"the PROJCS name \"ITRF_2014_TM_Shared\" names ESRI:102998 \"ITRF_2014_TM_Shared\" (a "
        "system the host cannot hold) or ESRI:102997 \"ITRF 2014 TM Shared\" (a system the host "
        "cannot hold), not ESRI:102999 \"ITRF_2014_TM_12\", whose definition the file has"}},
      {"a deprecated system and its replacements",
       transverseMercator("Old_Grid", kWgs84, "-15"),
       2063,
       {"EPSG:2063 \"Dabola 1981 / UTM zone 28N\" is deprecated; replaced by EPSG:3461 \"Dabola "
        "1981 / UTM zone 28N\" or ESRI:102063 \"Dabola_Other\""}},
      {"a deprecated system whose name names another",
       transverseMercator("WGS_1984_UTM_Zone_32N", kWgs84, "-9"),
       2064,
       {"EPSG:2064 \"Old grid two\" is deprecated; the catalogue names no replacement",
        "the PROJCS name \"WGS_1984_UTM_Zone_32N\" names EPSG:32632 \"WGS 84 / UTM zone 32N\", "
        "not EPSG:2064 \"Old grid two\", whose definition the file has"}},
      {"a long name of the system found",
       transverseMercator(padding + "WGS_1984_UTM_Zone_32N", kWgs84, "9"),
       32632,
       {}},
      {"a long name of a catalogue system another than the one found",
       transverseMercator(longOther, kWgs84, "9"),
       32632,
       {"the PROJCS name \"" + longOther +
        "\" names EPSG:32633 \"WGS 84 / UTM zone 33N\", not EPSG:32632 \"WGS 84 / UTM zone "
        "32N\", whose definition the file has"}},
      {"a long name that begins as a catalogue system's",
       transverseMercator("WGS_1984_UTM_Zone_33N_" + std::string(1500, 'x'), kWgs84, "9"),
       32632,
       {}},
      {"a long name of no letter or digit", transverseMercator(padding, kWgs84, "9"), 32632, {}},
      {"no system found", transverseMercator("WGS_1984_UTM_Zone_33N", kWgs84, "10"), -1, {}},
      // Geographic roots: a name the converter does not take whole.
      {"a geographic name of another catalogue system",
       nad83Named("GCS_NAD83_HARN"),
       4269,
       {"the GEOGCS name \"GCS_NAD83_HARN\" names EPSG:4152 \"NAD83(HARN)\", not EPSG:4269 \"GCS "
        "North American 1983\", whose definition the file has"}},
      {"a geographic name of a system the host cannot hold",
       "GEOGCS[\"WGS_84_(3D)\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
       "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]",
       4326,
       {"the GEOGCS name \"WGS_84_(3D)\" names EPSG:4979 \"WGS 84 (3D)\" (a system the host cannot "
        "hold), not EPSG:4326 \"GCS WGS 1984\", whose definition the file has"}},
      {"a geographic system found written by its authority",
       "GEOGCS[\"GCS_NAD83_HARN\",DATUM[\"D_ITRF_2014\",SPHEROID[\"GRS_1980\",6378137.0,"
       "298.257222101]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]",
       60001,
       {"the GEOGCS name \"GCS_NAD83_HARN\" names EPSG:4152 \"NAD83(HARN)\", not ESRI:104258 "
        "\"GCS_ITRF_2014\", whose definition the file has"}},
      {"a projected name is no geographic one", nad83Named("WGS_1984_UTM_Zone_32N"), 4269, {}},
      {"a geographic system found whole by name", kItrf, 60001, {}},
  };
  // The cases share the fixture's one catalogue. The ASSERTs stand in the test body itself, so a
  // failed one ends the whole test and the later cases do not run; a failed EXPECT lets the loop
  // go on.
  for (const Case& c : cases) {
    // Lasts for one turn of the loop, so a failure is reported under the name of its own case.
    SCOPED_TRACE(c.what);
    const testsupport::Converted converted = testsupport::convertText(c.wkt);
    ASSERT_TRUE(converted.ok);
    // Checked before the warnings because they quote the system found: with a wrong code, their
    // texts would differ for that reason alone. A geographic file has its code in prj as well.
    ASSERT_EQ(converted.prj.getTavrixCode(), c.code);
    // With a start position of 0, rfind can match only at the beginning, so this asks whether wkt
    // starts with PROJCS. A text that starts with GEOGCS gives npos, hence false.
    const bool projected = c.wkt.rfind("PROJCS", 0) == 0;
    const hostref::Identification found =
        hostref::identify(converted.geo, converted.prj, projected);
    // Compares number, order and full wording, so a change to the wording of a warning has to be
    // made in the cases too.
    EXPECT_EQ(found.warnings, c.warnings);
  }
}

}  // namespace
