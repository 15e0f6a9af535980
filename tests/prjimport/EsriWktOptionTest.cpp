// prjimport --esri-wkt: the ESRI WKT of a catalogue system, which the tool itself reads back
// as that system.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ToolRun.h"

namespace {

using testsupport::jsonLines;
using testsupport::linesOf;
using testsupport::runTool;
using testsupport::ToolRun;

// Each test runs the tool through runTool and judges it by its exit status and its output: 0 with
// the text, 1 for a code the catalogue lacks, 2 for arguments it refuses. The first test feeds the
// text printed by one run to a second run, so it holds only while writing and reading agree.
const std::string kFixtures = PRJ_FIXTURES;

TEST(PrjimportEsriWkt, PrintsTextThatConvertsToTheSystemNamed) {
  struct Case {
    const char* code;
    const char* authority;  // of the system the text converts to
    int authorityCode;
  };
  // The prefix may be in lower case, and a bare number counts as an EPSG code: 32632 comes back as
  // EPSG:32632.
  const Case cases[] = {
      {"EPSG:2154", "EPSG", 2154},   {"ESRI:102003", "ESRI", 102003}, {"EPSG:4326", "EPSG", 4326},
      {"esri:54030", "ESRI", 54030}, {"32632", "EPSG", 32632},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const ToolRun wkt = runTool({"--esri-wkt", c.code});
    ASSERT_EQ(wkt.status, 0) << wkt.err;
    EXPECT_TRUE(wkt.err.empty());
    ASSERT_EQ(linesOf(wkt.out).size(), 1u) << wkt.out;
    const ToolRun converted = runTool({"--json", "-"}, wkt.out);
    ASSERT_EQ(converted.status, 0) << converted.err;
    const nlohmann::json record = jsonLines(converted.out).at(0);
    EXPECT_EQ(record["crs"]["authority"], c.authority) << record.dump();
    EXPECT_EQ(record["crs"]["code"], c.authorityCode) << record.dump();
  }
}

TEST(PrjimportEsriWkt, SaysWhenTheCatalogueHoldsNoSuchSystem) {
  // 4326 is a code of EPSG, so under ESRI it must not be found; 77 shows that the message repeats
  // the argument as typed, without adding a prefix.
  for (const char* code : {"EPSG:99999", "ESRI:4326", "77"}) {
    const ToolRun r = runTool({"--esri-wkt", code});
    EXPECT_EQ(r.status, 1) << code;
    EXPECT_EQ(r.err, std::string("prjimport: the catalogue holds no system ") + code + "\n");
    EXPECT_TRUE(r.out.empty());
  }
}

// With --catalogue, the systems are that catalogue's.
TEST(PrjimportEsriWkt, ReadsTheCatalogueGiven) {
  const ToolRun r =
      runTool({"--catalogue", kFixtures + "/test-catalogue.tsv", "--esri-wkt", "26911"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("PROJCS[\"NAD_1983_UTM_Zone_11N\""), std::string::npos) << r.out;
  // The first test finds 2154 in the built-in catalogue, so status 1 here proves that the given
  // catalogue takes its place and is not added to it.
  EXPECT_EQ(
      runTool({"--catalogue", kFixtures + "/test-catalogue.tsv", "--esri-wkt", "2154"}).status, 1);
}

TEST(PrjimportEsriWkt, UsageErrors) {
  const std::vector<std::vector<std::string>> cases = {
      {"--esri-wkt"},
      {"--esri-wkt", "Lambert-93"},
      {"--esri-wkt", "IGNF:LAMB93"},
      {"--esri-wkt", "EPSG:"},
      {"--esri-wkt", "EPSG:2154", "x.prj"},
      {"--json", "--esri-wkt", "EPSG:2154"},
  };
  for (const auto& arguments : cases) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    const ToolRun r = runTool(arguments);
    EXPECT_EQ(r.status, 2);
    const std::vector<std::string> lines = linesOf(r.err);
    ASSERT_EQ(lines.size(), 2u) << r.err;
    EXPECT_EQ(lines[1], "Try 'prjimport --help'");
    EXPECT_TRUE(r.out.empty());
  }
}

}  // namespace
