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
    const std::string firstLine = summary.out.substr(0, summary.out.find('\n'));
    const std::string headline = ": not converted: " + c.reason;
    ASSERT_GE(firstLine.size(), headline.size()) << firstLine;
    EXPECT_EQ(firstLine.substr(firstLine.size() - headline.size()), headline) << firstLine;

    const std::vector<nlohmann::json> records =
        jsonLines(testsupport::runTool({"--json", "-"}, c.text).out);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["failure"]["reason"], c.reason);
    EXPECT_EQ(records[0]["ok"], false);
  }
}

}  // namespace
