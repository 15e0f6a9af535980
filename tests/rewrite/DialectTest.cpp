// Files as other software writes them, read a second time and written in ESRI's form: the
// system each is identified as, and the changes made to write it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Conversion.h"
#include "ReportParts.h"
#include "rewrite/EsriWriter.h"

namespace prjimport {
namespace {

// An aggregate filled by position in kDialects, so the order of the fields is part of the table's
// format. A new field belongs at the end with a default, as convertsAsWritten has, or the existing
// entries shift or stop compiling.
struct Dialect {
  const char* what;                  // who writes this shape
  // Passed to convertText byte for byte. In the raw strings, line breaks and indentation belong to
  // the file, so re-indenting an entry moves the places its changes are expected at.
  const char* text;                  // the file
  // Compared for equality with codeOf, which also gives "" when nothing is identified. The same
  // string labels the line that keepForReadBack writes, and "" there means that no line is
  // written.
  const char* code;                  // the system the rewrite is identified as, "" for none
  // Line and column both count from 1, and the column counts bytes. In "1:8 name ...", PROJCS[
  // takes columns 1 to 7 and the name's quote stands at 8. In the file with a byte-order mark, the
  // mark's 3 bytes and the 22 of GEOGCS["GCS_WGS_1984", put the first white space at 1:26. The
  // text after the place must match whole, and an empty list asks nothing of the changes.
  std::vector<const char*> changes;  // among the changes, each as "LINE:COLUMN change"
  // When set, the loop checks the first conversion alone and passes over the changes. Only the
  // last entry of the table sets it.
  bool convertsAsWritten = false;    // then code is the answer as written, and no rewrite
};

// The code of a conversion's system as the report writes it, or "" for none.
std::string codeOf(const Conversion& c) {
  // c.ok is tested first, so the projected system of a failed conversion is never read. The second
  // argument tells infoOf whether the code is that of a projected system or not, which is taken
  // from the same object as the code. A failed conversion and a system without a record both end
  // as a null pointer here.
  const hostref::SystemInfo* info =
      c.ok ? infoOf(c.projected.getTavrixCode(), holdsProjectedSystem(c.projected)) : nullptr;
  // The authority is part of the answer because both EPSG and ESRI codes are expected below: EPSG
  // with 2913 gives "EPSG:2913", ESRI with 102011 gives "ESRI:102011". A bare number would not
  // tell the two authorities apart.
  return info == nullptr ? "" : info->authority + ":" + std::to_string(info->authorityCode);
}

std::vector<std::string> changesOf(const EsriRewrite& rewrite) {
  std::vector<std::string> out;
  for (const RewriteChange& c : rewrite.changes)
    out.push_back(std::to_string(c.place.line) + ":" + std::to_string(c.place.column) + " " +
                  c.change);
  return out;
}

// When PRJ_DIALECT_REWRITES names a file, each rewrite below is written there as a line
// CODE<TAB>TEXT, the code it must be identified as, so that PROJ can read the text back and
// compare it with its own definition of that code (tests/tools/esri_wkt_readback_test.py).
// The file is written anew by each run.
void keepForReadBack(const std::string& code, const std::string& text) {
  // Read once, at the first call, and kept for the process. Setting the variable later in the run
  // has no effect.
  static const char* const path = std::getenv("PRJ_DIALECT_REWRITES");
  // This return has to stand before the stream below: without the variable no file is created, and
  // path is never handed on as null.
  if (path == nullptr || code.empty()) return;
  // Being static, the stream is opened by the first call that gets this far and stays open. The
  // truncation therefore happens once, and later calls from either test add their lines after the
  // earlier ones. A stream local to each call would leave only the last rewrite in the file.
  static std::ofstream out(path, std::ios::trunc);
  // A failed ASSERT returns from this function only. The calling test is marked as failed but goes
  // on with its own checks, so a path that can't be written doesn't hide the results of the
  // identification.
  ASSERT_TRUE(out.is_open()) << "cannot write " << path;
  // A tab separates the two fields and a line feed ends the record, so either of them, or a
  // carriage return, inside the text would split the record for whoever reads the file. It also
  // holds the rewrite to its one-line form, but only when the variable is set.
  ASSERT_EQ(text.find_first_of("\t\r\n"), std::string::npos) << text;
  // The flush sends the line out at once, so that the check below sees a failed write instead of a
  // filled buffer, and the lines written so far survive if a later step ends the process.
  out << code << '\t' << text << '\n' << std::flush;
  ASSERT_TRUE(out.good()) << "cannot write " << path;
}

const Dialect
    kDialects[] =
        {
            {"GDAL's WKT1 (gdalsrsinfo -o wkt1), a catalogue GEOGCS with AUTHORITY inside",
             R"wkt(PROJCS["NAD83(HARN) / Oregon North (ft)",
    GEOGCS["NAD83(HARN)",
        DATUM["NAD83_High_Accuracy_Reference_Network",
            SPHEROID["GRS 1980",6378137,298.257222101,
                AUTHORITY["EPSG","7019"]],
            AUTHORITY["EPSG","6152"]],
        PRIMEM["Greenwich",0,
            AUTHORITY["EPSG","8901"]],
        UNIT["degree",0.0174532925199433,
            AUTHORITY["EPSG","9122"]],
        AUTHORITY["EPSG","4152"]],
    PROJECTION["Lambert_Conformal_Conic_2SP"],
    PARAMETER["latitude_of_origin",43.6666666666667],
    PARAMETER["central_meridian",-120.5],
    PARAMETER["standard_parallel_1",46],
    PARAMETER["standard_parallel_2",44.3333333333333],
    PARAMETER["false_easting",8202099.738],
    PARAMETER["false_northing",0],
    UNIT["foot",0.3048,
        AUTHORITY["EPSG","9002"]],
    AXIS["Easting",EAST],
    AXIS["Northing",NORTH],
    AUTHORITY["EPSG","2913"]])wkt",
             "EPSG:2913",
             {"1:42 white space between elements not written (ESRI's form is one line)",
              "5:17 dropped AUTHORITY (ESRI's SPHEROID has no place for it)",
              // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one change, two lines
              "12:16 PROJECTION \"Lambert_Conformal_Conic_2SP\" written as "
              "\"Lambert_Conformal_Conic\"",
              "21:5 dropped AXIS (ESRI's PROJCS has no place for it)",
              "23:5 kept AUTHORITY[\"EPSG\",\"2913\"] aside as the file's claim"}},
            {"GDAL's WKT1 of a Lambert conic of one parallel, in grads on the Paris meridian",
             R"wkt(PROJCS["NTF (Paris) / Lambert zone II",GEOGCS["NTF (Paris)",DATUM["Nouvelle_Triangulation_Francaise_Paris",SPHEROID["Clarke 1880 (IGN)",6378249.2,293.466021293627,AUTHORITY["EPSG","7011"]],AUTHORITY["EPSG","6807"]],PRIMEM["Paris",2.33722917,AUTHORITY["EPSG","8903"]],UNIT["grad",0.0157079632679489,AUTHORITY["EPSG","9105"]],AUTHORITY["EPSG","4807"]],PROJECTION["Lambert_Conformal_Conic_1SP"],PARAMETER["latitude_of_origin",52],PARAMETER["central_meridian",0],PARAMETER["scale_factor",0.99987742],PARAMETER["false_easting",600000],PARAMETER["false_northing",2200000],UNIT["metre",1,AUTHORITY["EPSG","9001"]],AXIS["Easting",EAST],AXIS["Northing",NORTH],AUTHORITY["EPSG","27572"]])wkt",
             "EPSG:27572",
             {"1:351 added PARAMETER \"Standard_Parallel_1\" = 52, the latitude of origin, as ESRI "
              "writes "
              "Lambert_Conformal_Conic_1SP"}},
            {"GDAL's WKT1 of a polar stereographic system given by its standard parallel",
             R"wkt(PROJCS["WGS 84 / Antarctic Polar Stereographic",GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563,AUTHORITY["EPSG","7030"]],AUTHORITY["EPSG","6326"]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],AUTHORITY["EPSG","4326"]],PROJECTION["Polar_Stereographic"],PARAMETER["latitude_of_origin",-71],PARAMETER["central_meridian",0],PARAMETER["false_easting",0],PARAMETER["false_northing",0],UNIT["metre",1,AUTHORITY["EPSG","9001"]],AXIS["Easting",NORTH],AXIS["Northing",NORTH],AUTHORITY["EPSG","3031"]])wkt",
             "EPSG:3031",
             {"1:317 PROJECTION \"Polar_Stereographic\" written as \"Stereographic_South_Pole\"",
              "1:350 PARAMETER \"latitude_of_origin\" written as \"Standard_Parallel_1\""}},
            {"GDAL's WKT1 of a polar stereographic system at a pole, with a comma in its name",
             R"wkt(PROJCS["WGS 84 / UPS North (N,E)",GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563,AUTHORITY["EPSG","7030"]],AUTHORITY["EPSG","6326"]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],AUTHORITY["EPSG","4326"]],PROJECTION["Polar_Stereographic"],PARAMETER["latitude_of_origin",90],PARAMETER["central_meridian",0],PARAMETER["scale_factor",0.994],PARAMETER["false_easting",2000000],PARAMETER["false_northing",2000000],UNIT["metre",1,AUTHORITY["EPSG","9001"]],AXIS["Northing",SOUTH],AXIS["Easting",SOUTH],AUTHORITY["EPSG","32661"]])wkt",
             "EPSG:32661",
             {"1:8 name \"WGS 84 / UPS North (N,E)\" written with a comma as a space",
              "1:303 PROJECTION \"Polar_Stereographic\" written as \"Stereographic\""}},
            {"GDAL's WKT1 of an azimuthal system whose OGC parameters are \"of center\"",
             R"wkt(PROJCS["ETRS89-extended / LAEA Europe",GEOGCS["ETRS89",DATUM["European_Terrestrial_Reference_System_1989",SPHEROID["GRS 1980",6378137,298.257222101,AUTHORITY["EPSG","7019"]],AUTHORITY["EPSG","6258"]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],AUTHORITY["EPSG","4258"]],PROJECTION["Lambert_Azimuthal_Equal_Area"],PARAMETER["latitude_of_center",52],PARAMETER["longitude_of_center",10],PARAMETER["false_easting",4321000],PARAMETER["false_northing",3210000],UNIT["metre",1,AUTHORITY["EPSG","9001"]],AXIS["Northing",NORTH],AXIS["Easting",EAST],AUTHORITY["EPSG","3035"]])wkt",
             "EPSG:3035",
             {"1:386 PARAMETER \"latitude_of_center\" written as \"Latitude_Of_Origin\"",
              "1:421 PARAMETER \"longitude_of_center\" written as \"Central_Meridian\""}},
            {"GDAL's WKT1 of an azimuthal system whose catalogue record holds its centre "
             "\"of center\"",
             R"wkt(PROJCS["NAD27 / US National Atlas Equal Area",GEOGCS["NAD27",DATUM["North_American_Datum_1927",SPHEROID["Clarke 1866",6378206.4,294.978698213898,AUTHORITY["EPSG","7008"]],AUTHORITY["EPSG","6267"]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],AUTHORITY["EPSG","4267"]],PROJECTION["Lambert_Azimuthal_Equal_Area"],PARAMETER["latitude_of_center",45],PARAMETER["longitude_of_center",-100],PARAMETER["false_easting",0],PARAMETER["false_northing",0],UNIT["metre",1,AUTHORITY["EPSG","9001"]],AXIS["Easting",EAST],AXIS["Northing",NORTH],AUTHORITY["EPSG","9311"]])wkt",
             "EPSG:9311",
             {}},
            {"a QGIS .qpj beside a shapefile: GDAL's one-line WKT1 with TOWGS84",
             R"wkt(PROJCS["ETRS89 / UTM zone 32N",GEOGCS["ETRS89",DATUM["European_Terrestrial_Reference_System_1989",SPHEROID["GRS 1980",6378137,298.257222101,AUTHORITY["EPSG","7019"]],TOWGS84[0,0,0,0,0,0,0],AUTHORITY["EPSG","6258"]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],AUTHORITY["EPSG","4258"]],PROJECTION["Transverse_Mercator"],PARAMETER["latitude_of_origin",0],PARAMETER["central_meridian",9],PARAMETER["scale_factor",0.9996],PARAMETER["false_easting",500000],PARAMETER["false_northing",0],UNIT["metre",1,AUTHORITY["EPSG","9001"]],AXIS["Easting",EAST],AXIS["Northing",NORTH],AUTHORITY["EPSG","25832"]]
)wkt",
             "EPSG:25832",
             {"1:167 dropped TOWGS84 (ESRI's DATUM has no place for it)"}},
            {"GeoTools, with its \", \" separators, EPSG's method name and AUTHORITY in PROJECTION",
             R"wkt(PROJCS["NAD83(HARN) / New York Long Island",
  GEOGCS["NAD83(HARN)",
    DATUM["NAD83 (High Accuracy Regional Network)",
      SPHEROID["GRS 1980", 6378137.0, 298.257222101,
        AUTHORITY["EPSG","7019"]],
      TOWGS84[-0.991, 1.9072, 0.5129, 0.0257899075194932, -0.009650098960270402, -0.011659943232342112, 0.0],
      AUTHORITY["EPSG","6152"]],
    PRIMEM["Greenwich", 0.0,
      AUTHORITY["EPSG","8901"]],
    UNIT["degree", 0.017453292519943295],
    AXIS["Geodetic longitude", EAST],
    AXIS["Geodetic latitude", NORTH],
    AUTHORITY["EPSG","4152"]],
  PROJECTION["Lambert Conic Conformal (2SP)",
    AUTHORITY["EPSG","9802"]],
  PARAMETER["central_meridian", -74.0],
  PARAMETER["latitude_of_origin", 40.166666666666664],
  PARAMETER["standard_parallel_1", 41.03333333333333],
  PARAMETER["false_easting", 300000.0],
  PARAMETER["false_northing", 0.0],
  PARAMETER["scale_factor", 1.0],
  PARAMETER["standard_parallel_2", 40.666666666666664],
  UNIT["m", 1.0],
  AXIS["Easting", EAST],
  AXIS["Northing", NORTH],
  AUTHORITY["EPSG","2831"]])wkt",
             "EPSG:2831",
             {"11:5 dropped AXIS (ESRI's GEOGCS has no place for it)",
              "14:14 PROJECTION \"Lambert Conic Conformal (2SP)\" written as "
              "\"Lambert_Conformal_Conic\"",
              "15:5 dropped AUTHORITY (ESRI's PROJECTION has no place for it)"}},
            {"GeoTools' WKT of a system in grads: its PRIMEM in the GEOGCS's unit, as OGC's is",
             R"wkt(PROJCS["NTF (Paris) / Lambert zone II", 
  GEOGCS["NTF (Paris)", 
    DATUM["Nouvelle Triangulation Francaise (Paris)", 
      SPHEROID["Clarke 1880 (IGN)", 6378249.2, 293.4660212936269, AUTHORITY["EPSG","7011"]], 
      TOWGS84[-168.0, -60.0, 320.0, 0.0, 0.0, 0.0, 0.0], 
      AUTHORITY["EPSG","6807"]], 
    PRIMEM["Paris", 2.5969213, AUTHORITY["EPSG","8903"]], 
    UNIT["grade", 0.015707963267948967], 
    AXIS["Geodetic longitude", EAST], 
    AXIS["Geodetic latitude", NORTH], 
    AUTHORITY["EPSG","4807"]], 
  PROJECTION["Lambert_Conformal_Conic_1SP", AUTHORITY["EPSG","9801"]], 
  PARAMETER["central_meridian", 0.0], 
  PARAMETER["latitude_of_origin", 52.0], 
  PARAMETER["scale_factor", 0.99987742], 
  PARAMETER["false_easting", 600000.0], 
  PARAMETER["false_northing", 2200000.0], 
  UNIT["m", 1.0], 
  AXIS["Easting", EAST], 
  AXIS["Northing", NORTH], 
  AUTHORITY["EPSG","27572"]])wkt",
             "EPSG:27572",
             {"7:21 PRIMEM \"Paris\" 2.5969213 written as 2.33722917 (Paris): the file gives it in "
              "its GEOGCS's UNIT \"grade\", ESRI's form in degrees",
              "9:5 dropped AXIS (ESRI's GEOGCS has no place for it)",
              "21:3 kept AUTHORITY[\"EPSG\",\"27572\"] aside as the file's claim"}},
            {"GeoTools' WGS84(DD): a GEOGCS found whole, refused as written for its axes",
             R"wkt(GEOGCS["WGS84(DD)", DATUM["WGS84", SPHEROID["WGS84", 6378137.0, 298.257223563]], PRIMEM["Greenwich", 0.0], UNIT["degree", 0.017453292519943295], AXIS["Geodetic longitude", EAST], AXIS["Geodetic latitude", NORTH]])wkt",
             "EPSG:4326",
             {"1:146 dropped AXIS (ESRI's GEOGCS has no place for it)",
              "1:180 dropped AXIS (ESRI's GEOGCS has no place for it)"}},
            {"GeoTools' UTM, with AXIS[\"Geodetic longitude\", EAST] in its GEOGCS",
             R"wkt(PROJCS["UTM Zone 4 / World Geodetic System 1984",GEOGCS["World Geodetic System 1984",DATUM["World Geodetic System 1984",SPHEROID["WGS 84", 6378137.0, 298.257223563, AUTHORITY["EPSG","7030"]],AUTHORITY["EPSG","6326"]],PRIMEM["Greenwich", 0.0, AUTHORITY["EPSG","8901"]],UNIT["degree", 0.017453292519943295],AXIS["Geodetic longitude", EAST],AXIS["Geodetic latitude", NORTH]],PROJECTION["Transverse_Mercator"],PARAMETER["central_meridian", -159.0],PARAMETER["latitude_of_origin", 0.0],PARAMETER["scale_factor", 0.9996],PARAMETER["false_easting", 500000.0],PARAMETER["false_northing", 0.0],UNIT["m", 1.0],AXIS["Easting", EAST],AXIS["Northing", NORTH]])wkt",
             "EPSG:32604",
             {"1:306 dropped AXIS (ESRI's GEOGCS has no place for it)"}},
            {"H2GIS and PostGIS's spatial_ref_sys text: TOWGS84 and axes X and Y",
             R"wkt(PROJCS["RGF93 / Lambert-93",GEOGCS["RGF93",DATUM["Reseau_Geodesique_Francais_1993",SPHEROID["GRS 1980",6378137,298.257222101,AUTHORITY["EPSG","7019"]],TOWGS84[0,0,0,0,0,0,0],AUTHORITY["EPSG","6171"]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],AUTHORITY["EPSG","4171"]],PROJECTION["Lambert_Conformal_Conic_2SP"],PARAMETER["standard_parallel_1",49],PARAMETER["standard_parallel_2",44],PARAMETER["latitude_of_origin",46.5],PARAMETER["central_meridian",3],PARAMETER["false_easting",700000],PARAMETER["false_northing",6600000],UNIT["metre",1,AUTHORITY["EPSG","9001"]],AXIS["X",EAST],AXIS["Y",NORTH],AUTHORITY["EPSG","2154"]])wkt",
             "EPSG:2154",
             {"1:627 dropped AXIS (ESRI's PROJCS has no place for it)"}},
            {"a MapInfo export: a space between keywords and brackets",
             R"wkt(GEOGCS["Longitude / Latitude (WGS 84)", DATUM ["WGS_1984", SPHEROID ["WGS_1984", 6378137, 298.257223563]], PRIMEM [ "Greenwich", 0.000000 ], UNIT ["Decimal Degree", 0.01745329251994330]])wkt",
             "EPSG:4326",
             {"1:46 white space between DATUM and its bracket not written"}},
            {"GDAL's WKT1 of a compound system: the horizontal part is written",
             R"wkt(COMPD_CS["OSGB36 / British National Grid + ODN height",PROJCS["OSGB36 / British National Grid",GEOGCS["OSGB36",DATUM["Ordnance_Survey_of_Great_Britain_1936",SPHEROID["Airy 1830",6377563.396,299.3249646,AUTHORITY["EPSG","7001"]],AUTHORITY["EPSG","6277"]],PRIMEM["Greenwich",0,AUTHORITY["EPSG","8901"]],UNIT["degree",0.0174532925199433,AUTHORITY["EPSG","9122"]],AUTHORITY["EPSG","4277"]],PROJECTION["Transverse_Mercator"],PARAMETER["latitude_of_origin",49],PARAMETER["central_meridian",-2],PARAMETER["scale_factor",0.9996012717],PARAMETER["false_easting",400000],PARAMETER["false_northing",-100000],UNIT["metre",1,AUTHORITY["EPSG","9001"]],AXIS["Easting",EAST],AXIS["Northing",NORTH],AUTHORITY["EPSG","27700"]],VERT_CS["ODN height",VERT_DATUM["Ordnance Datum Newlyn",2005,AUTHORITY["EPSG","5101"]],UNIT["metre",1,AUTHORITY["EPSG","9001"]],AXIS["Gravity-related height",UP],AUTHORITY["EPSG","5701"]],AUTHORITY["EPSG","7405"]])wkt",
             "EPSG:27700",
             {"1:56 took the horizontal PROJCS of the COMPD_CS \"OSGB36 / British National Grid + "
              "ODN "
              "height\"",
              "1:683 kept AUTHORITY[\"EPSG\",\"27700\"] aside as the file's claim",
              "1:710 dropped the COMPD_CS's VERT_CS", "1:898 dropped the COMPD_CS's AUTHORITY"}},
            {"an ESRI file with a byte-order mark, tabs and bare carriage returns",
             "\xEF\xBB\xBFGEOGCS[\"GCS_WGS_1984\",\r\tDATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\","
             "6378137.0,298.257223563]],\r\tPRIMEM[\"Greenwich\",0.0],\r\tUNIT[\"Degree\","
             "0.0174532925199433]]",
             "EPSG:4326",
             {"1:1 dropped the byte-order mark",
              "1:26 white space between elements not written (ESRI's form is one line)"}},
            {"OGC's round brackets",
             R"wkt(GEOGCS("WGS 84",DATUM("WGS_1984",SPHEROID("WGS 84",6378137,298.257223563)),PRIMEM("Greenwich",0),UNIT("degree",0.0174532925199433)))wkt",
             "EPSG:4326",
             {"1:7 ( ) written as [ ]"}},
            {"ESRI's VERTCS written inside the PROJCS: moved after it",
             R"wkt(PROJCS["NAD_1983_UTM_Zone_10N",GEOGCS["GCS_North_American_1983",DATUM["D_North_American_1983",SPHEROID["GRS_1980",6378137.0,298.257222101]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433]],PROJECTION["Transverse_Mercator"],PARAMETER["False_Easting",500000.0],PARAMETER["False_Northing",0.0],PARAMETER["Central_Meridian",-123.0],PARAMETER["Scale_Factor",0.9996],PARAMETER["Latitude_Of_Origin",0.0],UNIT["Meter",1.0],VERTCS["NAVD_1988",VDATUM["North_American_Vertical_Datum_1988"],PARAMETER["Vertical_Shift",0.0],PARAMETER["Direction",1.0],UNIT["Meter",1.0]]])wkt",
             "EPSG:26910",
             {"1:426 moved VERTCS after the root, as ESRI writes a compound system"}},
            {"ArcGIS' own GEOGCS with an AUTHORITY, found whole in the catalogue",
             R"wkt(GEOGCS["GCS_WGS_1984",DATUM["D_WGS_1984",SPHEROID["WGS_1984",6378137.0,298.257223563]],PRIMEM["Greenwich",0.0],UNIT["Degree",0.0174532925199433],AUTHORITY["EPSG",4326]])wkt",
             "EPSG:4326",
             {},
             true},
};

// Each text goes through convertText once, and that one Conversion carries everything checked
// here: the answer for the file as written, the rewrite with its changes, and in c.rewritten a
// second Conversion for the rewritten text. The EXPECT checks let the loop go on to the next
// dialect, whereas an ASSERT that fails in this body ends the test and leaves the remaining
// dialects unvisited.
TEST(Dialects, AreIdentifiedAfterTheRewriteWithTheirChanges) {
  for (const Dialect& d : kDialects) {
    // Adds the entry's description to any failure reported in this pass of the loop, including
    // those raised inside keepForReadBack. Without it a failure would give a line number shared by
    // all entries.
    SCOPED_TRACE(d.what);
    const Conversion c = convertText("dialect.prj", d.text);
    // For a file that converts directly, the absence of a rewrite is itself a rule: one must not
    // be offered where the text as written already has an answer. The continue is needed because
    // the checks further down read c.rewrite, which is empty in this case.
    if (d.convertsAsWritten) {
      EXPECT_TRUE(c.ok);
      EXPECT_EQ(codeOf(c), d.code);
      EXPECT_FALSE(c.rewrite.has_value());
      continue;
    }
    // The file as written stays not converted: the rewrite is a second answer.
    EXPECT_FALSE(c.ok);
    // An ASSERT and not an EXPECT, since the lines below dereference the optional.
    ASSERT_TRUE(c.rewrite.has_value());
    // notWritten holds the reason when the rewriter gave up. It is dereferenced only in the
    // failure message, which is evaluated only if the check fails, that is, when a reason is
    // present.
    ASSERT_FALSE(c.rewrite->notWritten) << *c.rewrite->notWritten;
    // The second conversion is held by pointer and is read from here on, so a null one has to stop
    // the test first.
    ASSERT_NE(c.rewritten, nullptr);
    // Placed before the checks of the identification, so that the text reaches the file for PROJ
    // even if this program identifies it as another system or as none.
    keepForReadBack(d.code, c.rewrite->text);
    EXPECT_TRUE(c.rewritten->ok) << c.rewrite->text;
    // Both conversions matter: c must have failed above, and c.rewritten must succeed with the
    // code of the table. Calling codeOf on c itself would give "" for each of these entries.
    EXPECT_EQ(codeOf(*c.rewritten), d.code) << c.rewrite->text;
    // Matching is one way. Every expected change must be found somewhere in the list, in any
    // order, but changes the entry doesn't mention pass unnoticed. A failure prints the whole
    // list, from which a reworded or moved change can be read off.
    const std::vector<std::string> changes = changesOf(*c.rewrite);
    for (const char* expected : d.changes)
      EXPECT_NE(std::find(changes.begin(), changes.end(), expected), changes.end())
          << "missing: " << expected << "\nchanges:\n"
          << ::testing::PrintToString(changes);
    // A file that names its own system is found to be that system, without a warning.
    if (c.rewrite->claim) {
      // The claim is what the file says of itself, such as the AUTHORITY["EPSG","2913"] at the end
      // of the first entry. The rewrite only sets it aside; its comparison with the system found
      // is read from c.claim, on the outer conversion and not on c.rewritten. Entries whose
      // rewrite has no claim skip both checks.
      ASSERT_TRUE(c.claim.has_value());
      EXPECT_FALSE(c.claim->warning()) << c.claim->text;
    }
  }
}

// GDAL's simple WKT (wkt1_simple, and MapInfo's exports alike) of systems of the host's
// types: OGC's parameter names, no AUTHORITY. The rewrite gives each parameter the host
// type's name, so that the system is the file's, whatever the converter made of the text
// as written.
TEST(Dialects, OgcParameterNamesBecomeTheHostTypesNames) {
  struct Case {
    // The system expected once the rewritten text is converted, and the label of its line for the
    // read-back.
    const char* code;
    const char* name;  // the PROJCS's, which tells apart systems of one definition
    // Only the PROJECTION and its PARAMETERs, with no comma at either end. The name, the GEOGCS
    // and the linear UNIT are put around it in the loop.
    const char* text;
    // Fragments that must occur in the rewritten text exactly, letter case and number format
    // included: 15 is to stay "15", not "15.0". They need not cover all parameters, and one case
    // lists a PROJECTION fragment, because Albers_Conic_Equal_Area is to be written as Albers.
    std::vector<const char*> parameters;  // as the rewrite writes them
  };
  // One GEOGCS serves all the cases. It carries no AUTHORITY, so nothing in the text states a
  // code, and the system can be found only from the definition and the name.
  const std::string wgs84 =
      R"(GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563]],PRIMEM["Greenwich",0],UNIT["Degree",0.0174532925199433]])";
  // The renaming depends on the projection and runs both ways. In the first six cases "of_center"
  // names give way to Latitude_Of_Origin and Central_Meridian. In the last two, Orthographic and
  // Gnomonic, latitude_of_origin and central_meridian become Latitude_Of_Center and
  // Longitude_Of_Center. One table of replacements applied to every projection would fail one
  // group or the other.
  const Case cases[] = {
      {"ESRI:102011",
       "Africa_Sinusoidal",
       R"(PROJECTION["Sinusoidal"],PARAMETER["longitude_of_center",15],PARAMETER["false_easting",0],PARAMETER["false_northing",0])",
       {"PARAMETER[\"Central_Meridian\",15]"}},
      {"ESRI:102016",
       "North_Pole_Azimuthal_Equidistant",
       R"(PROJECTION["Azimuthal_Equidistant"],PARAMETER["latitude_of_center",90],PARAMETER["longitude_of_center",0],PARAMETER["false_easting",0],PARAMETER["false_northing",0])",
       {"PARAMETER[\"Latitude_Of_Origin\",90]", "PARAMETER[\"Central_Meridian\",0]"}},
      {"ESRI:102019",
       "South_Pole_Azimuthal_Equidistant",
       R"(PROJECTION["Azimuthal_Equidistant"],PARAMETER["latitude_of_center",-90],PARAMETER["longitude_of_center",0],PARAMETER["false_easting",0],PARAMETER["false_northing",0])",
       {"PARAMETER[\"Latitude_Of_Origin\",-90]"}},
      {"ESRI:102017",
       "North_Pole_Lambert_Azimuthal_Equal_Area",
       R"(PROJECTION["Lambert_Azimuthal_Equal_Area"],PARAMETER["latitude_of_center",90],PARAMETER["longitude_of_center",0],PARAMETER["false_easting",0],PARAMETER["false_northing",0])",
       {"PARAMETER[\"Latitude_Of_Origin\",90]"}},
      {"ESRI:102022",
       "Africa_Albers_Equal_Area_Conic",
       R"(PROJECTION["Albers_Conic_Equal_Area"],PARAMETER["latitude_of_center",0],PARAMETER["longitude_of_center",25],PARAMETER["standard_parallel_1",20],PARAMETER["standard_parallel_2",-23],PARAMETER["false_easting",0],PARAMETER["false_northing",0])",
       {"PROJECTION[\"Albers\"]", "PARAMETER[\"Central_Meridian\",25]"}},
      {"ESRI:102026",
       "Asia_North_Equidistant_Conic",
       R"(PROJECTION["Equidistant_Conic"],PARAMETER["latitude_of_center",30],PARAMETER["longitude_of_center",95],PARAMETER["standard_parallel_1",15],PARAMETER["standard_parallel_2",65],PARAMETER["false_easting",0],PARAMETER["false_northing",0])",
       {"PARAMETER[\"Latitude_Of_Origin\",30]", "PARAMETER[\"Central_Meridian\",95]"}},
      {"ESRI:102035",
       "North_Pole_Orthographic",
       R"(PROJECTION["Orthographic"],PARAMETER["latitude_of_origin",90],PARAMETER["central_meridian",0],PARAMETER["false_easting",0],PARAMETER["false_northing",0])",
       {"PARAMETER[\"Latitude_Of_Center\",90]", "PARAMETER[\"Longitude_Of_Center\",0]"}},
      {"ESRI:102034",
       "North_Pole_Gnomonic",
       R"(PROJECTION["Gnomonic"],PARAMETER["latitude_of_origin",90],PARAMETER["central_meridian",0],PARAMETER["false_easting",0],PARAMETER["false_northing",0])",
       {"PARAMETER[\"Latitude_Of_Center\",90]"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.code);
    // Gives, for the first case,
    // PROJCS["Africa_Sinusoidal",GEOGCS[...],PROJECTION["Sinusoidal"],...,UNIT["metre",1]]. The
    // leading std::string is needed, as a literal and the const char* name can't be joined with +.
    const std::string text =
        std::string("PROJCS[\"") + k.name + "\"," + wgs84 + "," + k.text + ",UNIT[\"metre\",1]]";
    // Calls the rewriter directly instead of going through convertText, so a rewrite is obtained
    // and checked whether or not the text as written would convert.
    const auto rewrite = rewriteWkt(text);
    ASSERT_TRUE(rewrite.has_value());
    ASSERT_FALSE(rewrite->notWritten) << *rewrite->notWritten;
    for (const char* parameter : k.parameters)
      EXPECT_NE(rewrite->text.find(parameter), std::string::npos) << rewrite->text;
    // The search is case-sensitive and ends with the closing quote. It catches a lower-case OGC
    // name left as it was, such as "longitude_of_center", yet lets through the
    // "Latitude_Of_Center" that the Orthographic and Gnomonic cases are required to have.
    EXPECT_EQ(rewrite->text.find("_of_center\""), std::string::npos) << rewrite->text;
    keepForReadBack(k.code, rewrite->text);
    // Here the rewritten text is converted as if it were a file of its own, where the test above
    // reads the nested result. It must therefore succeed as written, with no second rewrite to
    // help it.
    const Conversion c = convertText("simple.prj", rewrite->text);
    EXPECT_TRUE(c.ok) << rewrite->text;
    // This check also depends on the name surviving the rewrite, since systems that share a
    // definition are told apart by it. Changing a case's name can change the code found, even with
    // the same parameters.
    EXPECT_EQ(codeOf(c), k.code) << rewrite->text;
  }
}

}  // namespace
}  // namespace prjimport
