// The reason a summary's first line and a JSON record's failure give a file that did not
// convert: its format when the second reading knows it as one the converter does not read,
// the converter's reason otherwise.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ToolRun.h"

namespace {

using testsupport::jsonLines;

const std::string kKeywordFormat =
    "the file is in ArcInfo's keyword format, which the host's converter does not read";

struct Case {
  const char* what;
  std::string text;
  std::string reason;
};

TEST(HeadlineReason, SaysWhatTheFileIsWhereTheSecondReadingKnowsIt) {
  const Case cases[] = {
      {"ArcInfo keywords the rewrite writes", "Projection GEOGRAPHIC\nDatum WGS84\nUnits DD\n",
       kKeywordFormat},
      {"ArcInfo keywords in a projection the host has no type for",
       "Projection ROBINSON\nDatum WGS84\nUnits METERS\nParameters\n0 0 0\n", kKeywordFormat},
      {"a text in no format", "hello", "the file holds no element: no \"[\" follows its text"},
      {"WKT keeps the converter's reason", "PROJCS[\"P\",GEOGCS[",
       "the text ends inside the GEOGCS (in PROJCS), before its closing \"]\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const testsupport::ToolRun summary = testsupport::runTool({"-"}, c.text);
    EXPECT_EQ(summary.status, 1);
    // The reason is the headline when nothing names a system, and the line under it when
    // the rewrite does.
    const std::size_t at = summary.out.find("not converted");
    ASSERT_NE(at, std::string::npos) << summary.out;
    const std::string line = summary.out.substr(at, summary.out.find('\n', at) - at);
    const std::string reason = ": " + c.reason;
    ASSERT_GE(line.size(), reason.size()) << line;
    EXPECT_EQ(line.substr(line.size() - reason.size()), reason) << line;

    const std::vector<nlohmann::json> records =
        jsonLines(testsupport::runTool({"--json", "-"}, c.text).out);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["failure"]["reason"], c.reason);
    EXPECT_EQ(records[0]["ok"], false);
  }
}

}  // namespace
