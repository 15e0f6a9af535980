// The reference host tool run as a user runs it: its exit statuses, its JSON records and
// its errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "SampleWkt.h"
#include "ScratchFolder.h"
#include "ToolRun.h"
#include "hostref/Agreement.h"
#include "prjcommon/AsciiCase.h"

namespace {

using testsupport::jsonLines;
using testsupport::linesOf;
using testsupport::ScratchFolder;
using testsupport::ToolRun;

// Every test here starts the tool through this function and judges it by its exit status, standard
// output and standard error alone. The input is what a "-" argument reads; by default it is empty.
ToolRun run(const std::vector<std::string>& arguments, const std::string& input = "") {
  return testsupport::runTool(arguments, input);
}

// Both folders come from macros that the build must define. They are used without a closing slash,
// so each use adds its own.
const std::string kFixtures = PRJ_FIXTURES;
const std::string kExamples = PRJ_EXAMPLES;
const std::string& kGeographic = testsupport::kWgs84Geogcs;

TEST(Prjimport, JsonRecordHasEveryField) {
  const ToolRun r = run({"--json", "-"}, kGeographic);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto records = jsonLines(r.out);
  ASSERT_EQ(records.size(), 1u);
  // The record is const, and reading a missing key of a const json object with [] is undefined.
  // The keys are therefore asked for with contains() before their values are read.
  const nlohmann::json& j = records[0];
  EXPECT_EQ(j["file"], "-");
  EXPECT_EQ(j["ok"], true);
  EXPECT_FALSE(j.contains("error"));
  for (const char* key : {"name", "coor_sys_type", "datum_name", "spheroid_name", "spheroid_type",
                          "equatorial_radius", "reverse_flattening", "prime_meridian_name",
                          "prime_meridian", "unit_angle_name", "unit_angle"})
    EXPECT_TRUE(j["geographic"].contains(key)) << key;
  for (const char* key : {"name", "projection_type", "projection_name", "unit_name", "unit",
                          "parameters", "tavrix_code"})
    EXPECT_TRUE(j["projected"].contains(key)) << key;
  // The doubles are compared exactly: the number must survive being written as JSON text and read
  // back without losing a digit.
  EXPECT_EQ(j["geographic"]["unit_angle"].get<double>(), 0.0174532925199433);
  EXPECT_EQ(j["geographic"]["reverse_flattening"].get<double>(), 298.257223563);
  // A bare GEOGCS still has a "projected" part. Its code is that of the geographic system, while
  // type -1 and the empty name say that there is no projection.
  EXPECT_EQ(j["projected"]["tavrix_code"], 4326);
  EXPECT_EQ(j["projected"]["projection_type"], -1);
  EXPECT_EQ(j["projected"]["projection_name"], "");
}

TEST(Prjimport, NamesWithHighBytesGiveValidUtf8) {
  // None of these high bytes forms valid UTF-8 where it stands. Each must come out as the two-byte
  // form of the code point with the same number: E9 becomes C3 A9, FF becomes C3 BF and C0 becomes
  // C3 80.
  const std::string text =
      "GEOGCS[\"GCS_\xE9t\xFF\",DATUM[\"D_\xC0\",SPHEROID[\"S\",6378000.0,300.0]],"
      "UNIT[\"Degree\",0.0174532925199433]]";
  const ToolRun r = run({"--json", "-"}, text);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto j = jsonLines(r.out).at(0);
  EXPECT_EQ(j["geographic"]["name"], "GCS_\xC3\xA9t\xC3\xBF");
  EXPECT_EQ(j["geographic"]["datum_name"], "D_\xC3\x80");
}

TEST(Prjimport, ExitStatusesAndRecordsForEveryFile) {
  const std::string good = kExamples + "/wgs84-utm-zone-32n.prj";
  const std::string bad = kFixtures + "/not-a-projection.prj";
  const std::string missing = kFixtures + "/no-such-file.prj";
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::size_t records;
  };
  // The status is that of the worst file: 0 when all convert, 1 when one does not, 2 when one
  // cannot be opened. In the last case the good file comes after the missing one, which shows that
  // a failure does not stop the run.
  const Case cases[] = {
      {{"--json", good}, 0, 1},
      {{"--json", good, bad}, 1, 2},
      {{"--json", bad, missing, good}, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const ToolRun r = run(c.arguments);
    EXPECT_EQ(r.status, c.status) << r.err;
    const auto records = jsonLines(r.out);
    ASSERT_EQ(records.size(), c.records);
    // The records follow the order of the arguments; i + 1 steps over "--json".
    for (std::size_t i = 0; i < records.size(); ++i)
      EXPECT_EQ(records[i]["file"], c.arguments[i + 1]);
  }
  const ToolRun mixed = run({"--json", bad, missing, good});
  const auto records = jsonLines(mixed.out);
  // A file that was read but did not convert is no error: it has "ok" false and no "error" member.
  // Only the file that could not be opened has one.
  EXPECT_EQ(records[0]["ok"], false);
  EXPECT_FALSE(records[0].contains("error"));
  EXPECT_EQ(records[1]["ok"], false);
  EXPECT_NE(records[1]["error"].get<std::string>().find("cannot open"), std::string::npos);
  EXPECT_EQ(records[2]["ok"], true);
  // Standard error holds only the closing tally.
  EXPECT_EQ(mixed.err,
            "prjimport: 3 files: 1 named (1 as written, 0 after rewriting, 0 the host cannot "
            "hold), 0 converted without a code, 1 neither converted nor named, 1 unreadable\n");
}

TEST(Prjimport, UsageErrors) {
  // These are faults of the command line itself: no arguments, an option without its value, an
  // unknown option, options that do not go together, and a code that is no number or is too large
  // for 32 bits. Each gives status 2 before anything is printed on standard output.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--json"},
      {"--bogus", "x.prj"},
      {"--catalogue"},
      {"--name-of"},
      {"--name-of", "x"},
      {"--name-of", "99999999999"},
      {"--projections", "x.prj"},
      {"--projections", "--name-of", "1"},
      {"--agreement-rules", "x.prj"},
      {"--agreement-rules", "--projections"},
      {"--agreement-rules", "--json"},
      {"--name-rules", "x.prj"},
      {"--name-rules", "--agreement-rules"},
      {"-x", "x.prj"},
  };
  for (const auto& arguments : cases) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    const ToolRun r = run(arguments);
    EXPECT_EQ(r.status, 2);
    // One line that says what is wrong, then where to look.
    const std::vector<std::string> lines = linesOf(r.err);
    // Stops this test if the count is wrong, because the lines are indexed next.
    ASSERT_EQ(lines.size(), 2u) << r.err;
    // rfind with position 0 can match only at the start of the string, so this asks whether the
    // line begins with the text.
    EXPECT_EQ(lines[0].rfind("prjimport: ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "Try 'prjimport --help'");
    EXPECT_TRUE(r.out.empty());
  }
}

TEST(Prjimport, HelpAndVersion) {
  for (const char* option : {"-h", "--help"}) {
    const ToolRun help = run({option});
    EXPECT_EQ(help.status, 0) << option;
    EXPECT_EQ(help.out.rfind("usage: prjimport", 0), 0u) << option;
    EXPECT_NE(help.out.find("--catalogue FILE"), std::string::npos);
    EXPECT_NE(help.out.find("--agreement-rules"), std::string::npos);
    EXPECT_EQ(help.err, "");
  }
  // Only the shape of the version text is checked, not its numbers, so a new release or catalogue
  // does not break the test.
  const ToolRun version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  const std::vector<std::string> lines = linesOf(version.out);
  ASSERT_GE(lines.size(), 2u) << version.out;
  EXPECT_EQ(lines[0].rfind("prjimport ", 0), 0u);
  EXPECT_NE(lines[1].find("embedded catalogue: PROJ "), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("EPSG v"), std::string::npos) << lines[1];
}

TEST(Prjimport, ProjectionTableAndNameOf) {
  const ToolRun table = run({"--projections"});
  ASSERT_EQ(table.status, 0);
  std::istringstream rows(table.out);
  std::string row;
  std::vector<std::string> all;
  while (std::getline(rows, row)) all.push_back(row);
  // The count and the places of the rows are fixed: a projection added to the table, or a change
  // of order, must be made here too. The rows are not in order of code, as Albers with code 1
  // comes first.
  ASSERT_EQ(all.size(), 24u);
  EXPECT_EQ(all[0], "1\tAlbers");
  EXPECT_EQ(all[22], "0\tTransverse_Mercator");
  // Code 0 belongs to more than one name: the table lists Transverse_Mercator under it, yet the
  // way back from code to name must give Gauss_Kruger.
  EXPECT_EQ(run({"--name-of", "0"}).out, "Gauss_Kruger\n");
  EXPECT_EQ(run({"--name-of", "21"}).out, "Stereographic_North_Pole\n");
  // A well-formed number that no projection has gives status 1, unlike the malformed codes among
  // the usage errors, which give 2.
  for (const char* code : {"-1", "99"}) {
    const ToolRun none = run({"--name-of", code});
    EXPECT_EQ(none.status, 1) << code;
    EXPECT_EQ(none.out, "") << code;
    EXPECT_EQ(none.err, std::string("prjimport: no projection has the type code ") + code + "\n");
  }
}

// Scripts read the host's rules from --agreement-rules: every row must say what the host's
// agreement functions do.
TEST(Prjimport, AgreementRulesAreTheHostsRules) {
  const ToolRun r = run({"--agreement-rules"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::map<std::string, hostref::ParameterKind> kinds = {
      {"linear", hostref::ParameterKind::Linear},
      {"angle", hostref::ParameterKind::Angle},
      {"scale", hostref::ParameterKind::Scale}};
  // What the rows have covered is gathered here and checked after the loop. The checks inside the
  // loop see only rows that were printed, so a missing row would otherwise pass unnoticed.
  std::set<std::string> bounds;
  std::set<int32_t> conics;
  int parameters = 0;
  int centres = 0;
  bool unlisted = false;
  for (const std::string& line : linesOf(r.out)) {
    SCOPED_TRACE(line);
    std::vector<std::string> fields;
    std::istringstream row(line);
    for (std::string field; std::getline(row, field, '\t');) fields.push_back(field);
    ASSERT_GE(fields.size(), 3u);
    if (fields[0] == "bound") {
      ASSERT_EQ(fields.size(), 3u);
      bounds.insert(fields[1]);
      const double bound = std::stod(fields[2]);
      // The relative bound belongs to no parameter kind, so it is tried on agree() and leaves
      // before the lookup in kinds. Were the bound 1e-9, 1000 would have to agree with a value
      // 9.99e-7 larger and not with one 1.01e-6 larger.
      if (fields[1] == "relative") {
        EXPECT_TRUE(hostref::agree(1000.0, 1000.0 * (1 + 0.999 * bound)));
        EXPECT_FALSE(hostref::agree(1000.0, 1000.0 * (1 + 1.01 * bound)));
        continue;
      }
      ASSERT_EQ(kinds.count(fields[1]), 1u);
      const hostref::ParameterKind kind = kinds.at(fields[1]);
      // One value just inside the printed bound and one just outside it hold the bound in use to
      // within about a thousandth of the printed one.
      EXPECT_TRUE(hostref::parameterValuesAgree(kind, 10.0, 10.0 + bound * 0.999, 1.0));
      EXPECT_FALSE(hostref::parameterValuesAgree(kind, 10.0, 10.0 + bound * 1.001, 1.0));
    } else if (fields[0] == "parameter") {
      ASSERT_EQ(fields.size(), 3u);
      ASSERT_EQ(kinds.count(fields[2]), 1u);
      // The row "*" gives the kind of every parameter that has no row of its own, so it is tried
      // with a name that is not listed.
      if (fields[1] == "*") {
        unlisted = true;
        EXPECT_EQ(hostref::kindOfParameter("No_Such_Parameter"), kinds.at(fields[2]));
        continue;
      }
      ++parameters;
      // The kind must be found whatever the case of the name, so each listed name is tried as
      // printed and in capitals.
      const std::string upper = prjcommon::asciiUppered(fields[1]);
      EXPECT_EQ(hostref::kindOfParameter(fields[1]), kinds.at(fields[2]));
      EXPECT_EQ(hostref::kindOfParameter(upper), kinds.at(fields[2]));
    } else if (fields[0] == "conic") {
      ASSERT_EQ(fields.size(), 4u);
      conics.insert(std::stoi(fields[1]));
      // The two parallels are put in reverse: the row's first name goes to index 2 and its second
      // to index 1. The indices expected below therefore come out only if the parallels are found
      // by name and not by position.
      tagPrjTypeTable type{
          std::stoi(fields[1]), 3, {"Central_Meridian", fields[3].c_str(), fields[2].c_str()}};
      const hostref::TypeAgreement agreement(type);
      EXPECT_EQ(agreement.firstParallel, 2);
      EXPECT_EQ(agreement.secondParallel, 1);
    } else if (fields[0] == "centre") {
      ASSERT_EQ(fields.size(), 4u);
      ++centres;
      tagPrjTypeTable type{
          std::stoi(fields[1]), 3, {"False_Easting", fields[3].c_str(), fields[2].c_str()}};
      // otherName gives, for each parameter, the index of the one that may stand in its place, or
      // -1. The two centre names must point at each other, and False_Easting at nothing.
      const hostref::TypeAgreement agreement(type);
      EXPECT_EQ(agreement.otherName[1], 2);
      EXPECT_EQ(agreement.otherName[2], 1);
      EXPECT_EQ(agreement.otherName[0], -1);
      // The file has 45 under one centre name and the catalogue has it under the other, each with
      // 0 where the other has its value. Compared index by index they would differ twice; they
      // agree only when each value is compared with its partner's.
      const double file[] = {0.0, 0.0, 45.0};
      const double catalogue[] = {0.0, 45.0, 0.0};
      EXPECT_TRUE(hostref::parametersAgree(agreement, file, catalogue, 1.0));
    } else {
      // A new sort of row fails here until it has a branch that tests it.
      ADD_FAILURE() << "unknown row";
    }
  }
  // Equality of the sets asks for each of the four bounds and for no other.
  EXPECT_EQ(bounds, (std::set<std::string>{"linear", "angle", "scale", "relative"}));
  EXPECT_TRUE(unlisted);
  EXPECT_GE(parameters, 5);
  EXPECT_EQ(centres, static_cast<int>(std::size(hostref::kCentreNames)));
  // The conics printed are every type whose parallels agree as a pair, and no other.
  for (int32_t code = -1; code <= 64; ++code) {
    // A conic row missing from the output fails here just as one too many does. Codes outside -1
    // to 64 are not tried, so a type beyond them needs a wider loop.
    tagPrjTypeTable type{code, 2, {"Standard_Parallel_1", "Standard_Parallel_2"}};
    EXPECT_EQ(hostref::TypeAgreement(type).firstParallel >= 0, conics.count(code) == 1) << code;
  }
}

TEST(Prjimport, CatalogueOption) {
  const ToolRun ok =
      run({"--json", "--catalogue", kFixtures + "/test-catalogue.tsv", "-"}, kGeographic);
  ASSERT_EQ(ok.status, 0) << ok.err;
  EXPECT_EQ(jsonLines(ok.out).at(0)["projected"]["tavrix_code"], 4326);

  // The input is good; only the catalogue is broken. The run must end with status 2, name the
  // catalogue's file and line, and convert nothing.
  const ToolRun broken =
      run({"--catalogue", kFixtures + "/broken-catalogue.tsv", "-"}, kGeographic);
  EXPECT_EQ(broken.status, 2);
  EXPECT_EQ(broken.err, "prjimport: " + kFixtures +
                            "/broken-catalogue.tsv:3: datum refers to unknown spheroid 7001\n");
  EXPECT_TRUE(broken.out.empty());  // nothing is converted
}

// A catalogue without about records: each system found is a live EPSG one of its record's
// name.
TEST(Prjimport, SystemWithoutAboutRecordIsLiveEpsg) {
  const ToolRun r =
      run({"--json", "--catalogue", kFixtures + "/test-catalogue.tsv", "-"}, kGeographic);
  ASSERT_EQ(r.status, 0) << r.err;
  // A braced list of pairs that begin with strings becomes a JSON object. The whole object is
  // compared, so an added or missing member fails too, and the unknown area must be there as null.
  EXPECT_EQ(jsonLines(r.out).at(0)["crs"], nlohmann::json({{"authority", "EPSG"},
                                                           {"code", 4326},
                                                           {"name", "GCS WGS 1984"},
                                                           {"deprecated", false},
                                                           {"area", nullptr}}));
  const ToolRun summary =
      run({"--catalogue", kFixtures + "/test-catalogue.tsv", "-"}, testsupport::kWgs84Utm32);
  // The name printed is that of the catalogue in use: this one writes "WGS 1984 UTM Zone 32N",
  // where the embedded catalogue writes "WGS 84 / UTM zone 32N".
  EXPECT_NE(summary.out.find("  catalogue code  EPSG:32632  WGS 1984 UTM Zone 32N\n"),
            std::string::npos)
      << summary.out;
}

// Used both as a whole file and as the GEOGCS inside the projected systems made below.
const std::string kItrf2014 =
    "GEOGCS[\"GCS_ITRF_2014\",DATUM[\"D_ITRF_2014\",SPHEROID[\"GRS_1980\",6378137.0,"
    "298.257222101]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";

// A PROJCS of Transverse Mercator of this name on geographic.
std::string transverseMercator(const std::string& name, const std::string& geographic,
                               double meridian) {
  // The name and the GEOGCS are put in as they are, so geographic must be one complete element.
  // std::to_string writes six decimals: 12 becomes "12.000000", and a finer meridian would be
  // rounded.
  return "PROJCS[\"" + name + "\"," + geographic +
         ",PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"False_Easting\",500000.0],"
         "PARAMETER[\"False_Northing\",0.0],PARAMETER[\"Central_Meridian\"," +
         std::to_string(meridian) +
         "],PARAMETER[\"Scale_Factor\",0.9996],PARAMETER[\"Latitude_Of_Origin\",0.0],"
         "UNIT[\"Meter\",1.0]]";
}

// Each code a user reads is the authority's own; the converter's code stays the host's.
TEST(Prjimport, CodesAreTheAuthoritysOwn) {
  const std::string catalogue = kFixtures + "/authority-catalogue.tsv";
  const auto record =
      jsonLines(run({"--json", "--catalogue", catalogue, "-"}, kItrf2014).out).at(0);
  // Two sets of codes meet in one record: "crs" has the authority's ESRI:104258, while the
  // converter's own fields hold 60001 for the same system. The two must not be mixed up.
  EXPECT_EQ(record["crs"]["authority"], "ESRI");
  EXPECT_EQ(record["crs"]["code"], 104258);
  EXPECT_EQ(record["crs"]["name"], "GCS_ITRF_2014");
  EXPECT_EQ(record["projected"]["tavrix_code"], 60001);
  EXPECT_EQ(record["geographic"]["coor_sys_type"], 60001);
  ASSERT_EQ(record["candidates"].size(), 2u);  // two systems of one definition
  EXPECT_EQ(record["candidates"][0], nlohmann::json({{"authority", "ESRI"},
                                                     {"code", 104258},
                                                     {"name", "GCS_ITRF_2014"},
                                                     {"differs", nlohmann::json::array()}}));
  // The system that was found comes first and its twin follows.
  EXPECT_EQ(record["candidates"][1]["code"], 104259);

  const ToolRun summary = run({"--catalogue", catalogue, "-"}, kItrf2014);
  EXPECT_NE(summary.out.find("  catalogue code  ESRI:104258  GCS_ITRF_2014\n"), std::string::npos)
      << summary.out;
  EXPECT_NE(summary.out.find("  same definition ESRI:104258 \"GCS_ITRF_2014\" has the same "
                             "definition\n                  ESRI:104259 \"GCS_ITRF_2014_Copy\""),
            std::string::npos)
      << summary.out;

  // A projected system on it: found under its own code, and a reason naming the geographic
  // system by its authority's code where none is found.
  const auto projected = jsonLines(run({"--json", "--catalogue", catalogue, "-"},
                                       transverseMercator("ITRF_2014_TM_12", kItrf2014, 12))
                                       .out)
                             .at(0);
  EXPECT_EQ(projected["crs"]["code"], 102999);
  EXPECT_EQ(projected["projected"]["tavrix_code"], 102999);
  // The same system with its meridian at 13 instead of 12 matches nothing in the catalogue. The
  // reason must then name the GEOGCS as ESRI:104258 and not by the converter's 60001.
  const auto none = jsonLines(run({"--json", "--catalogue", catalogue, "-"},
                                  transverseMercator("ITRF_2014_TM_13", kItrf2014, 13))
                                  .out)
                        .at(0);
  EXPECT_TRUE(none["crs"].is_null());
  EXPECT_NE(none["no_code"].get<std::string>().find(
                "no catalogue system on the GEOGCS \"GCS ITRF 2014\" (ESRI:104258)"),
            std::string::npos)
      << none["no_code"];
}

TEST(Prjimport, WarnsOfDeprecationAndOfNamesOfOtherSystems) {
  const std::string catalogue = kFixtures + "/authority-catalogue.tsv";
  // The meridian is that of UTM zone 28: 6 * 28 - 183 = -15.
  const std::string dabola = transverseMercator("Dabola_1981_UTM_Zone_28N", kGeographic, -15);
  const auto deprecated =
      jsonLines(run({"--json", "--catalogue", catalogue, "-"}, dabola).out).at(0);
  EXPECT_EQ(deprecated["crs"]["deprecated"], true);
  EXPECT_EQ(deprecated["crs"]["replaced_by"], nlohmann::json::parse(R"([
              {"authority": "EPSG", "code": 3461, "name": "Dabola 1981 / UTM zone 28N"},
              {"authority": "ESRI", "code": 102063, "name": "Dabola_1981_UTM_Zone_28N_Other"}])"));
  // One text is expected in both outputs, so the JSON warning and the summary's warning line
  // cannot drift apart. It names the replacements in the order of "replaced_by", joined by "or".
  const std::string replaced =
      "EPSG:2063 \"Dabola 1981 / UTM zone 28N\" is deprecated; replaced by EPSG:3461 \"Dabola "
      "1981 / UTM zone 28N\" or ESRI:102063 \"Dabola_1981_UTM_Zone_28N_Other\"";
  EXPECT_EQ(deprecated["warnings"], nlohmann::json({replaced}));
  const ToolRun summary = run({"--catalogue", catalogue, "-"}, dabola);
  EXPECT_NE(summary.out.find("  catalogue code  EPSG:2063  Dabola 1981 / UTM zone 28N "
                             "(deprecated)\n  warning         " +
                             replaced + "\n"),
            std::string::npos)
      << summary.out;

  const std::string mercator = "PROJCS[\"WGS_84_Pseudo_Mercator\"," + kGeographic +
                               ",PROJECTION[\"Mercator\"],PARAMETER[\"False_Easting\",0.0],"
                               "PARAMETER[\"False_Northing\",0.0],"
                               "PARAMETER[\"Central_Meridian\",0.0],"
                               "PARAMETER[\"Standard_Parallel_1\",0.0],UNIT[\"Meter\",1.0]]";
  // The name and the definition point to different systems. The definition decides the code, 3395,
  // and the name only leads to a warning. That system is not deprecated, so it has no
  // "replaced_by".
  const auto named = jsonLines(run({"--json", "--catalogue", catalogue, "-"}, mercator).out).at(0);
  EXPECT_EQ(named["crs"]["code"], 3395);
  EXPECT_EQ(named["warnings"],
            nlohmann::json({"the PROJCS name \"WGS_84_Pseudo_Mercator\" names EPSG:3857 "
                            "\"WGS_84_Pseudo_Mercator\" (a system the host cannot hold), not "
                            "EPSG:3395 \"WGS 84 / World Mercator\", whose definition the file "
                            "has"}));
  EXPECT_FALSE(named["crs"].contains("replaced_by"));

  // Nothing to say: neither member.
  const auto plain =
      jsonLines(run({"--json", "--catalogue", catalogue, "-"}, kGeographic).out).at(0);
  EXPECT_EQ(plain["crs"]["code"], 4326);
  EXPECT_FALSE(plain.contains("warnings"));
  EXPECT_FALSE(plain["crs"].contains("replaced_by"));
  // The summary of such a file must not have the word anywhere, not even as an empty heading.
  EXPECT_EQ(run({"--catalogue", catalogue, "-"}, kGeographic).out.find("warning"),
            std::string::npos);
}

TEST(Prjimport, SummaryNamesTheSystem) {
  const ToolRun r = run({kExamples + "/wgs84-utm-zone-32n.prj"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The first line gives the answer and how it was had.
  EXPECT_EQ(r.out.rfind(kExamples + "/wgs84-utm-zone-32n.prj: EPSG:32632 WGS 84 / UTM zone 32N "
                                    "\xE2\x80\x94 as written\n",
                        0),
            0u)
      << r.out;
  EXPECT_NE(r.out.find("  catalogue code  EPSG:32632  WGS 84 / UTM zone 32N\n"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("  area of use     World - N hemisphere - 6°E to 12°E"), std::string::npos)
      << r.out;
  // The meridian of zone 32 is 6 * 32 - 183 = 9, the middle of the area from 6°E to 12°E checked
  // above.
  EXPECT_NE(r.out.find("Central_Meridian = 9"), std::string::npos) << r.out;
  // A file that does not convert is an answer and not an error of the run: the reason stands on
  // standard output, after the file, line and column, with "-" for standard input.
  const ToolRun failed = run({"-"}, "VERTCS[\"x\"]");
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.out,
            "-:1:1: not converted: the root element \"VERTCS\" is neither PROJCS nor GEOGCS\n");
}

TEST(Prjimport, JsonSaysWhyAFileDidNotConvertAndOnlyThen) {
  const std::string missing = kFixtures + "/no-such-file.prj";
  const ToolRun r = run({"--json", "-", missing}, "GEOGCS[\"GCS_Mine\",\n\tDATUM[\"D\"]]");
  const auto records = jsonLines(r.out);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]["failure"],
            nlohmann::json({{"line", 2},
                            {"column", 1},
                            {"reason",
                             "a tab stands before the keyword \"DATUM\"; only spaces may stand "
                             "there"}}));
  EXPECT_FALSE(records[1].contains("failure"));  // not read: its error says why
  EXPECT_TRUE(records[1].contains("error"));
  const ToolRun good = run({"--json", kExamples + "/wgs84-geographic.prj"});
  EXPECT_FALSE(jsonLines(good.out).at(0).contains("failure"));
  EXPECT_FALSE(jsonLines(good.out).at(0).contains("notes"));

  // The column in the expected text, 170, depends on the length of kGeographic: a change to that
  // sample moves it.
  const ToolRun projection = run({"-"}, "PROJCS[\"P\"," + kGeographic +
                                            ",PROJECTION[\"Mercator_Auxiliary_Sphere\"],"
                                            "UNIT[\"Meter\",1.0]]");
  // Named as a system the host cannot hold, the reason follows the headline.
  EXPECT_NE(projection.out.find("\n  as written      not converted at 1:170: projection "
                                "\"Mercator_Auxiliary_Sphere\" is "
                                "not one of the host's projections (prjimport --projections "
                                "lists them)"),
            std::string::npos)
      << projection.out;
}

TEST(Prjimport, ExplainsWhyNoCodeWasFound) {
  // New York Long Island as EPSG writes it, but 300000 ftUS east where EPSG:2263 says 984250.
  const std::string wkt =
      "PROJCS[\"NAD_1983_StatePlane_New_York_Long_Island_FIPS_3104_Feet\","
      "GEOGCS[\"GCS_North_American_1983\",DATUM[\"D_North_American_1983\","
      "SPHEROID[\"GRS_1980\",6378137.0,298.257222101]],PRIMEM[\"Greenwich\",0.0],"
      "UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Lambert_Conformal_Conic\"],"
      "PARAMETER[\"False_Easting\",300000.0],PARAMETER[\"False_Northing\",0.0],"
      "PARAMETER[\"Central_Meridian\",-74.0],PARAMETER[\"Standard_Parallel_1\",41.0333333333333],"
      "PARAMETER[\"Standard_Parallel_2\",40.6666666666667],"
      "PARAMETER[\"Latitude_Of_Origin\",40.1666666666667],UNIT[\"Foot_US\",0.3048006096012192]]";
  const ToolRun summary = run({"-"}, wkt);
  EXPECT_NE(summary.out.find("  why no code     no catalogue system on the GEOGCS \"GCS North "
                             "American 1983\" (EPSG:4269)"),
            std::string::npos)
      << summary.out;
  // 984250 US survey feet are 300000 metres (984250 * 1200 / 3937), so the file has the figure in
  // metres where its unit is the foot. Only this parameter may be named as different.
  EXPECT_NE(summary.out.find("  nearest         EPSG:2263 \"NAD83 / New York Long Island (ftUS)\" "
                             "differs in False_Easting (300000 vs "
                             "984250)\n"),
            std::string::npos)
      << summary.out;

  // The checks on type and length come before the first candidate is read. The list is kept short,
  // to five systems at most, with the nearest first.
  const auto record = jsonLines(run({"--json", "-"}, wkt).out).at(0);
  ASSERT_TRUE(record["candidates"].is_array());
  ASSERT_LE(record["candidates"].size(), 5u);
  EXPECT_EQ(record["candidates"][0],
            nlohmann::json({{"authority", "EPSG"},
                            {"code", 2263},
                            {"name", "NAD83 / New York Long Island (ftUS)"},
                            {"differs", {"False_Easting"}}}));
  EXPECT_NE(record["no_code"].get<std::string>().find("no catalogue system"), std::string::npos);

  // A near system is only a suggestion: with one parameter off, "crs" stays null.
  EXPECT_TRUE(record["crs"].is_null());

  // A datum the catalogue does not know: nothing can be identified, and the reason says so.
  const auto custom = jsonLines(run({"--json", kExamples + "/custom-geographic.prj"}).out).at(0);
  EXPECT_TRUE(custom["crs"].is_null());
  EXPECT_EQ(custom["no_code"],
            "the GEOGCS \"GCS_Lunar_Survey_1969\" was not found by name and its datum name "
            "\"D_Lunar_Survey_1969\" is not in the catalogue, so nothing can be identified");
  // Since the datum is unknown, no listed system can share it, so each must name DATUM among its
  // differences. An empty list passes as well.
  for (const auto& candidate : custom["candidates"])
    EXPECT_NE(std::find(candidate["differs"].begin(), candidate["differs"].end(), "DATUM"),
              candidate["differs"].end());
}

TEST(Prjimport, ShowsSystemsOfTheSameDefinition) {
  // EPSG:2605 and 2505 have the same definition; the file's name settles the tie.
  const std::string& wkt = testsupport::kPulkovo3DegreeGk87E;
  // A tie settled by name still counts as found, so there is a code and no "no_code". The
  // candidates then list the systems that tie, and none of them may differ in anything.
  const auto record = jsonLines(run({"--json", "-"}, wkt).out).at(0);
  EXPECT_FALSE(record.contains("no_code"));
  std::vector<int> codes;
  for (const auto& candidate : record["candidates"]) {
    EXPECT_TRUE(candidate["differs"].empty());
    codes.push_back(candidate["code"]);
  }
  ASSERT_GE(codes.size(), 2u);
  EXPECT_EQ(codes[0], record["projected"]["tavrix_code"]);  // the one found comes first
  EXPECT_EQ(codes[0], 2605);
  // Only the first place is fixed; 2505 may stand anywhere in the rest of the list.
  EXPECT_NE(std::find(codes.begin(), codes.end(), 2505), codes.end());
  EXPECT_EQ(record["crs"]["authority"], "EPSG");
  EXPECT_EQ(record["crs"]["code"], 2605);
  EXPECT_EQ(record["crs"]["name"], "Pulkovo 1942 / 3-degree Gauss-Kruger CM 87E");
  EXPECT_TRUE(record["crs"]["area"].is_object());

  // A system of its own definition lists nothing.
  const auto utm = jsonLines(run({"--json", kExamples + "/wgs84-utm-zone-32n.prj"}).out).at(0);
  // The member is left out altogether, not written as an empty array.
  EXPECT_FALSE(utm.contains("candidates"));
}

TEST(Prjimport, NotesTextThatWasNotRead) {
  // Text after the root element does not stop the conversion: the status stays 0 and the file only
  // gets a note, in the summary and in the JSON record alike.
  const ToolRun r = run({"-"}, testsupport::kWgs84Utm32 + "VERTCS[\"NAVD_1988\"]");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("  note            the text after the PROJCS element was not read: "),
            std::string::npos)
      << r.out;
  const auto record = jsonLines(run({"--json", "-"}, testsupport::kWgs84Utm32 + "VERTCS[]").out);
  EXPECT_EQ(record.at(0)["notes"].size(), 1u);
}

}  // namespace

namespace {

TEST(PrjimportBadInput, EveryBadFileGetsOneErrorLineAndEveryFileARecord) {
  ScratchFolder scratch;
  std::string binary;
  // 7919 is odd, so the products run through all 256 byte values, NUL among them, in every 256
  // steps. That makes 16 full rounds, the same in each run.
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 7919) % 256);
  const std::string good = kExamples + "/wgs84-geographic.prj";
  const std::string binaryFile = scratch.write("binary.prj", binary);
  // A complete element followed by 32 MiB (33554432) of closing brackets. It must still convert,
  // as what follows the root element is not part of the definition.
  const std::string hugeFile =
      scratch.write("huge.prj", kGeographic + std::string(32 << 20, ']') + "\n");
  // E9 followed by a full stop is not valid UTF-8. Making such a file needs a file system that
  // takes names as plain bytes.
  const std::string highByteName = scratch.write("caf\xE9.prj", kGeographic);
  const std::string missing = kFixtures + "/missing.prj";
  const std::string unreadable = "/proc/self/clear_refs";  // write-only, even for root

  // The order matters: the two arrays of expected results and the records read by number below
  // follow it.
  const std::vector<std::string> files = {good,       binaryFile, missing,
                                          unreadable, hugeFile,   highByteName};
  std::vector<std::string> arguments = {"--json"};
  arguments.insert(arguments.end(), files.begin(), files.end());
  const ToolRun r = run(arguments);
  EXPECT_EQ(r.status, 2);

  const auto records = jsonLines(r.out);  // every line parses: none is partial
  ASSERT_EQ(records.size(), files.size());
  // The binary file is false in both arrays: it could be read, so it has no error, but nothing in
  // it converts.
  const bool expectedOk[] = {true, false, false, false, true, true};
  const bool expectedError[] = {false, false, true, true, false, false};
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(records[i]["ok"], expectedOk[i]) << files[i];
    EXPECT_EQ(records[i].contains("error"), expectedError[i]) << files[i];
    // Even a file that could not be read has both parts in its record, so a script may read them
    // without asking first.
    EXPECT_TRUE(records[i].contains("geographic") && records[i].contains("projected"));
  }
  // A path that is not UTF-8: readable with U+FFFD, and its bytes in hexadecimal.
  EXPECT_EQ(records[5]["file"].get<std::string>(),
            highByteName.substr(0, highByteName.size() - 5) + "\xEF\xBF\xBD.prj");
  std::string hex;
  for (const char c : highByteName) {
    char digits[3];
    // Without the cast, a char that is signed would be widened as a negative number: E9 would
    // print as "ffffffe9", cut to "ff" by the buffer, which holds two digits and the closing NUL.
    std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(c));
    hex += digits;
  }
  EXPECT_EQ(records[5]["file_hex"], hex);
  // The hexadecimal path is given only where the path itself cannot be shown exactly.
  EXPECT_FALSE(records[0].contains("file_hex"));
  EXPECT_EQ(records[4]["projected"]["tavrix_code"], 4326);

  // A JSON run carries each error in its record only; standard error gets the tally.
  const std::string tally =
      "prjimport: 6 files: 3 named (3 as written, 0 after rewriting, 0 the host cannot hold), 0 "
      "converted without a code, 1 neither converted nor named, 2 unreadable";
  // The groups add up to the six files: good, huge and high-byte names make three, binary one,
  // missing and unreadable two.
  EXPECT_EQ(r.err, tally + "\n");
  EXPECT_NE(records[2]["error"].get<std::string>().find("No such file"), std::string::npos);

  // A summary run gives each error one line on standard error, and nothing on standard
  // output, where the records of the readable files stand.
  std::vector<std::string> summaryArguments(files.begin(), files.end());
  const ToolRun summary = run(summaryArguments);
  EXPECT_EQ(summary.status, 2);
  const std::vector<std::string> lines = linesOf(summary.err);
  // Two errors and the tally. The binary file gets no line here, since failing to convert is not
  // an error of reading.
  ASSERT_EQ(lines.size(), 3u) << summary.err;
  EXPECT_EQ(lines[0], "prjimport: " + missing + ": cannot open: No such file or directory");
  // Only the start of this line is checked, so the wording of the system's reason is left open.
  EXPECT_EQ(lines[1].rfind("prjimport: " + unreadable + ": ", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2], tally);
  EXPECT_EQ(summary.out.find(missing), std::string::npos);
  EXPECT_EQ(summary.out.find(unreadable), std::string::npos);
}

}  // namespace
