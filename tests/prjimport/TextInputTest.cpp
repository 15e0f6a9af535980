// Inputs held in memory (the page's files and pasted text): the records the tool writes for
// the same bytes, and the tool's error for a text beyond the limit.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "Inputs.h"
#include "JsonRecord.h"
#include "Summary.h"
#include "TextInput.h"
#include "ToolRun.h"

namespace {

// Both macros are string literals that the build has to define as the paths of the two folders.
const std::string kExamples = PRJ_EXAMPLES;
const std::string kFixtures = PRJ_FIXTURES;

// A path that cannot be opened gives an empty string, so a wrong folder shows up only in the
// checks that follow.
std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The in-memory reading and the tool get the same bytes under the same name, since the name is
// part of both outputs. The last path is a file that does not convert, so failures are compared as
// well.
TEST(TextInput, GivesTheToolsRecordAndSummaryOfTheSameBytes) {
  for (const std::string& path :
       {kExamples + "/wgs84-utm-zone-32n.prj", kExamples + "/rgf93-lambert-93.prj",
        kExamples + "/custom-geographic.prj", kFixtures + "/not-a-projection.prj"}) {
    const prjimport::Conversion conversion = prjimport::convertWithin(path, bytesOf(path));
    const testsupport::ToolRun json = testsupport::runTool({"--json", path});
    const auto lines = testsupport::jsonLines(json.out);
    ASSERT_EQ(lines.size(), 1u) << path << json.err;
    // The records are compared after parsing, so white space and the order of members do not
    // count. The summary is compared character for character.
    EXPECT_EQ(nlohmann::json::parse(prjimport::jsonOf(conversion)), lines[0]) << path;
    EXPECT_EQ(prjimport::summaryOf(conversion), testsupport::runTool({path}).out) << path;
  }
}

// The limit is inclusive: a text of exactly that many bytes converts, and one byte less of
// allowance refuses the same text.
TEST(TextInput, TextBeyondTheLimitIsNotConverted) {
  const std::string text = bytesOf(kExamples + "/wgs84-geographic.prj");
  ASSERT_GT(text.size(), 10u);
  const prjimport::Conversion within = prjimport::convertWithin("a.prj", text, text.size());
  EXPECT_TRUE(within.ok);
  EXPECT_FALSE(within.error);
  const prjimport::Conversion beyond = prjimport::convertWithin("a.prj", text, text.size() - 1);
  EXPECT_FALSE(beyond.ok);
  // The error is dereferenced below, so the test has to stop here if there is none.
  ASSERT_TRUE(beyond.error);
  EXPECT_EQ(*beyond.error, "larger than " + std::to_string(text.size() - 1) + " bytes");
  const auto record = nlohmann::json::parse(prjimport::jsonOf(beyond));
  EXPECT_EQ(record["error"], *beyond.error);
  EXPECT_TRUE(record["crs"].is_null());
  // "failure" is for a text that was read and rejected. A text that was never converted has
  // "error" instead, and a record does not carry both.
  EXPECT_FALSE(record.contains("failure"));
}

TEST(TextInput, UnreadInputIsItsErrorOnly) {
  const prjimport::Conversion unread =
      prjimport::unreadInput("x.zip/a.prj", "the archive is broken");
  const auto record = nlohmann::json::parse(prjimport::jsonOf(unread));
  EXPECT_EQ(record["file"], "x.zip/a.prj");
  EXPECT_EQ(record["ok"], false);
  EXPECT_EQ(record["error"], "the archive is broken");
  EXPECT_FALSE(record.contains("failure"));
  EXPECT_TRUE(record["crs"].is_null());
  EXPECT_EQ(prjimport::summaryOf(unread), "x.zip/a.prj: error: the archive is broken\n");
}

// The last extension of the last path component decides. "..shp" counts because a dot stands
// before its extension.
TEST(TextInput, SidecarsAreKnownByTheirExtensionInAnyCase) {
  for (const char* name : {"roads.shp", "roads.SHX", "a/b/roads.dbf", "roads.Cpg", "x.y.shp",
                           "..shp", "a/..dbf", "./roads.shp", "a.prj/roads.shp"})
    EXPECT_TRUE(prjimport::isShapefileSidecar(name)) << name;
  // ".shp" is a name that starts with a dot and has no extension, a folder's extension says
  // nothing about the file in it, and "roads.shp/" ends in an empty file name.
  for (const char* name :
       {"roads.prj", "roads.zip", "roads", "shp", "roads.shp.xml", "roads.sbn", ".shp", "a/.dbf",
        "roads.shp/", "a.shp/roads", "a.shp/.", "a.shp/..", "roads.shpx", "roads.sh", "roads.", ""})
    EXPECT_FALSE(prjimport::isShapefileSidecar(name)) << name;
}

}  // namespace
