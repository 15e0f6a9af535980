// PROJCS files whose parameters the host's projection type cannot all hold, as GDAL's simple
// WKT and other writers of OGC parameter names give them, against the embedded catalogue: a
// parameter the type lacks fails the read unless its value is the one the host assumes
// without it (1 for a scale factor, 0 for any other), so no value is dropped unseen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Conversions.h"
#include "Printers.h"

namespace {

using testsupport::convertText;
using testsupport::reportText;

const std::string kWgs84 =
    "GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\",SPHEROID[\"WGS 84\",6378137,298.257223563]],"
    "PRIMEM[\"Greenwich\",0],UNIT[\"Degree\",0.0174532925199433]]";
const std::string kNad83 =
    "GEOGCS[\"NAD83\",DATUM[\"North_American_Datum_1983\",SPHEROID[\"GRS 1980\",6378137,"
    "298.257222101]],PRIMEM[\"Greenwich\",0],UNIT[\"Degree\",0.0174532925199433]]";

// Replaces every occurrence of from in text by to.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
    text.replace(at, from.size(), to), at += to.size();
  return text;
}

struct Case {
  const char* what;
  std::string text;
  // The name and value, as written, of each parameter the type lacks with a value other
  // than its neutral one, in file order; the reason names the first.
  std::vector<std::pair<std::string, std::string>> unheld;
  const char* projection;  // as the reason names it
  const char* neutral;     // the neutral value those parameters take in the variant that converts
};

const Case kCases[] = {
    {"sinusoidal centred at 15E (ESRI:102011 in GDAL's simple WKT)",
     "PROJCS[\"Africa_Sinusoidal\"," + kWgs84 +
         ",PROJECTION[\"Sinusoidal\"],PARAMETER[\"longitude_of_center\",15],"
         "PARAMETER[\"false_easting\",0],PARAMETER[\"false_northing\",0],UNIT[\"metre\",1]]",
     {{"longitude_of_center", "15"}},
     "Sinusoidal",
     "0"},
    {"Albers named as ESRI does, its centre as OGC does",
     "PROJCS[\"USA_Contiguous_Albers_Equal_Area_Conic\"," + kNad83 +
         ",PROJECTION[\"Albers\"],PARAMETER[\"latitude_of_center\",37.5],"
         "PARAMETER[\"longitude_of_center\",-96],PARAMETER[\"standard_parallel_1\",29.5],"
         "PARAMETER[\"standard_parallel_2\",45.5],PARAMETER[\"false_easting\",0],"
         "PARAMETER[\"false_northing\",0],UNIT[\"metre\",1]]",
     {{"latitude_of_center", "37.5"}, {"longitude_of_center", "-96"}},
     "Albers",
     "0"},
    {"equidistant conic (ESRI:102005)",
     "PROJCS[\"USA_Contiguous_Equidistant_Conic\"," + kNad83 +
         ",PROJECTION[\"Equidistant_Conic\"],PARAMETER[\"latitude_of_center\",39],"
         "PARAMETER[\"longitude_of_center\",-96],PARAMETER[\"standard_parallel_1\",33],"
         "PARAMETER[\"standard_parallel_2\",45],PARAMETER[\"false_easting\",0],"
         "PARAMETER[\"false_northing\",0],UNIT[\"metre\",1]]",
     {{"latitude_of_center", "39"}, {"longitude_of_center", "-96"}},
     "Equidistant_Conic",
     "0"},
    {"azimuthal equidistant at the north pole (ESRI:102016)",
     "PROJCS[\"North_Pole_Azimuthal_Equidistant\"," + kWgs84 +
         ",PROJECTION[\"Azimuthal_Equidistant\"],PARAMETER[\"latitude_of_center\",90],"
         "PARAMETER[\"longitude_of_center\",0],PARAMETER[\"false_easting\",0],"
         "PARAMETER[\"false_northing\",0],UNIT[\"metre\",1]]",
     {{"latitude_of_center", "90"}},
     "Azimuthal_Equidistant",
     "0"},
    {"orthographic seen from space (ESRI:102038)",
     "PROJCS[\"The_World_From_Space\",GEOGCS[\"GCS_Sphere_ARC_INFO\","
     "DATUM[\"D_Sphere_ARC_INFO\",SPHEROID[\"Sphere_ARC_INFO\",6370997,0]],"
     "PRIMEM[\"Greenwich\",0],UNIT[\"Degree\",0.0174532925199433]],"
     "PROJECTION[\"Orthographic\"],PARAMETER[\"latitude_of_origin\",42.5333333333],"
     "PARAMETER[\"central_meridian\",-72.5333333334],PARAMETER[\"false_easting\",0],"
     "PARAMETER[\"false_northing\",0],UNIT[\"metre\",1]]",
     {{"latitude_of_origin", "42.5333333333"}, {"central_meridian", "-72.5333333334"}},
     "Orthographic",
     "0"},
    {"gnomonic at the south pole (ESRI:102036)",
     "PROJCS[\"South_Pole_Gnomonic\"," + kWgs84 +
         ",PROJECTION[\"Gnomonic\"],PARAMETER[\"latitude_of_origin\",-90],"
         "PARAMETER[\"central_meridian\",0],PARAMETER[\"false_easting\",0],"
         "PARAMETER[\"false_northing\",0],UNIT[\"metre\",1]]",
     {{"latitude_of_origin", "-90"}},
     "Gnomonic",
     "0"},
    {"a scale factor on a type without one",
     "PROJCS[\"P\"," + kWgs84 +
         ",PROJECTION[\"Sinusoidal\"],PARAMETER[\"Central_Meridian\",15],"
         "PARAMETER[\"Scale_Factor\",0.9996],UNIT[\"Meter\",1.0]]",
     {{"Scale_Factor", "0.9996"}},
     "Sinusoidal",
     "1"},
    {"a parameter the type lacks, after nine others",
     "PROJCS[\"P\"," + kWgs84 +
         ",PROJECTION[\"Sinusoidal\"],PARAMETER[\"false_easting\",0],"
         "PARAMETER[\"false_easting\",1],PARAMETER[\"false_easting\",2],"
         "PARAMETER[\"false_easting\",3],PARAMETER[\"false_easting\",4],"
         "PARAMETER[\"false_easting\",5],PARAMETER[\"false_easting\",6],"
         "PARAMETER[\"false_easting\",7],PARAMETER[\"false_easting\",8],"
         "PARAMETER[\"longitude_of_center\",15],UNIT[\"metre\",1]]",
     {{"longitude_of_center", "15"}},
     "Sinusoidal",
     "0"},
};

TEST(UnheldParameters, AValueTheTypeCannotHoldFailsTheReadAtItsPlace) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const auto r = reportText(c.text);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(convertText(c.text).ok);
    ASSERT_TRUE(r.report.failure.has_value());
    const PrjReadFailure& failure = *r.report.failure;
    const auto& [name, value] = c.unheld.front();
    EXPECT_EQ(failure.kind, PrjReadFailure::Kind::Value);
    EXPECT_EQ(
        failure.reason.rfind("PARAMETER \"" + name + "\" is " + value + ", but projection \"" +
                                 c.projection + "\" has no such parameter (only ",
                             0),
        0u)
        << failure.reason;
    // Placed at the value, on the one line.
    const std::string element = "PARAMETER[\"" + name + "\"," + value + "]";
    EXPECT_EQ(failure.line, 1);
    EXPECT_EQ(failure.column,
              static_cast<int>(c.text.find(element) + element.size() - value.size()));
  }
}

TEST(UnheldParameters, NeutralOrRepeatedValuesStillConvert) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    std::string neutral = c.text;
    std::string repeated = c.text;
    for (const auto& [name, value] : c.unheld) {
      const std::string element = "PARAMETER[\"" + name + "\"," + value + "]";
      const std::string atNeutral = "PARAMETER[\"" + name + "\"," + c.neutral + "]";
      neutral = replaced(neutral, element, atNeutral);
      // A first element of the name at its neutral value wins over the later one.
      repeated = replaced(repeated, element, atNeutral + "," + element);
    }
    const auto n = convertText(neutral);
    EXPECT_TRUE(n.ok) << neutral;
    EXPECT_TRUE(convertText(repeated).ok) << repeated;
    // The type's own parameters are the file's, and no reason is left.
    const auto reported = reportText(neutral);
    EXPECT_FALSE(reported.report.failure.has_value());
    EXPECT_EQ(reported.prj.getParameters(), n.prj.getParameters());
  }
}

TEST(UnheldParameters, GdalSimpleWktOfAfricaSinusoidalIsNotWorldSinusoidal) {
  // As `gdalsrsinfo -o wkt_simple ESRI:102011` writes it, over lines.
  const std::string text =
      "PROJCS[\"Africa_Sinusoidal\",\n"
      "    GEOGCS[\"WGS 84\",\n"
      "        DATUM[\"WGS_1984\",\n"
      "            SPHEROID[\"WGS 84\",6378137,298.257223563]],\n"
      "        PRIMEM[\"Greenwich\",0],\n"
      "        UNIT[\"Degree\",0.0174532925199433]],\n"
      "    PROJECTION[\"Sinusoidal\"],\n"
      "    PARAMETER[\"longitude_of_center\",15],\n"
      "    PARAMETER[\"false_easting\",0],\n"
      "    PARAMETER[\"false_northing\",0],\n"
      "    UNIT[\"metre\",1]]\n";
  const auto r = reportText(text);
  EXPECT_FALSE(r.ok);
  ASSERT_TRUE(r.report.failure.has_value());
  EXPECT_EQ(r.report.failure->reason,
            "PARAMETER \"longitude_of_center\" is 15, but projection \"Sinusoidal\" has no such "
            "parameter (only \"False_Easting\", \"False_Northing\" and \"Central_Meridian\"), so "
            "the value would be lost");
  EXPECT_EQ(r.report.failure->line, 8);
  EXPECT_EQ(r.report.failure->column, 37);

  // Centred on Greenwich it is World_Sinusoidal, and converts as before.
  const auto world = convertText(replaced(text, "center\",15]", "center\",0]"));
  ASSERT_TRUE(world.ok);
  EXPECT_EQ(world.prj.getTavrixCode(), 54008);
}

}  // namespace
