// Scripts read how names are compared from --name-rules: every row must be what the
// comparing functions do, read from their own definitions.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "CatalogueNameRules.h"
#include "FirstRecordIndex.h"
#include "ToolRun.h"
#include "hostref/Catalogue.h"
#include "prjcommon/AsciiCase.h"

namespace {

// A record with nothing but the name that FirstRecordIndex reads, so that the lookups at the end
// of the test depend on names alone.
struct Named {
  CString name;
};

// Keys each row by its first two fields, so "plain", "keep", ... is found under "plain keep". The
// "case" row is keyed by its first field alone, since its second is already data. A repeated key
// fails the test, and the later row then replaces the earlier one.
std::map<std::string, std::vector<std::string>> rowsByKey(const std::string& out) {
  std::map<std::string, std::vector<std::string>> rows;
  for (const std::string& line : testsupport::linesOf(out)) {
    std::vector<std::string> fields;
    std::istringstream row(line);
    for (std::string field; std::getline(row, field, '\t');) fields.push_back(field);
    // A last empty field is not read by getline.
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    const std::string key = fields[0] == "case" ? "case" : fields.at(0) + ' ' + fields.at(1);
    EXPECT_EQ(rows.count(key), 0u) << line;
    rows[key] = fields;
  }
  return rows;
}

TEST(NameRules, PrintedRowsAreTheComparingFunctionsRules) {
  const testsupport::ToolRun r = testsupport::runTool({"--name-rules"}, "");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const auto rows = rowsByKey(r.out);
  ASSERT_EQ(rows.size(), 7u) << r.out;

  const std::vector<std::string>& ignoredCase = rows.at("case");
  ASSERT_EQ(ignoredCase.size(), 3u);
  ASSERT_EQ(ignoredCase[1].size(), 26u);
  // Characters the row does not list must come back unchanged, so a letter missing from the row
  // fails just as a wrong one does.
  for (char c = ' '; c <= '~'; ++c) {
    const std::size_t at = ignoredCase[1].find(c);
    EXPECT_EQ(prjcommon::asciiLower(c), at == std::string::npos ? c : ignoredCase[2][at]) << c;
  }

  const std::vector<std::string>& keep = rows.at("plain keep");
  ASSERT_EQ(keep.size(), 4u);
  ASSERT_EQ(keep[2].size(), 62u);
  const std::string join = rows.at("plain join").at(2);
  for (char c = ' '; c <= '~'; ++c) {
    const std::size_t at = keep[2].find(c);
    // The character stands between two letters so that it is tried inside a word: one found in the
    // keep row becomes its partner there, any other becomes the join text.
    const std::string word = "x" + std::string(1, c) + "y";
    EXPECT_EQ(hostref::plainName(word),
              at == std::string::npos ? "x" + join + "y" : "x" + keep[3].substr(at, 1) + "y")
        << c;
  }
  const std::string prefix = rows.at("plain datum-prefix").at(2);
  EXPECT_EQ(prefix, "d ");
  EXPECT_EQ(hostref::plainName("D_WGS_1984", true), "wgs 1984");
  EXPECT_EQ(hostref::plainName("D_WGS_1984"), prefix + "wgs 1984");

  // Each table's row is the rule its reader follows; the record names below are found by
  // the file names only when read in the forms the row gives.
  struct Case {
    const prjcursor::CatalogueNameRule& rule;
    std::vector<std::string> printed;
    const char* record;
    const char* wanted;  // what the reader looks up for the file's name
  };
  const Case cases[] = {
      {prjcursor::kGeographicNames,
       {"geographic", "without-first-word", " _", "as-spaces", "", "", "GCS"},
       "GCS WGS 1984",
       "wgs_1984"},
      {prjcursor::kDatumNames,
       {"datum", "spaces-as-underscores", "", "kept", "", "", ""},
       "D WGS 1984",
       "d_wgs_1984"},
      {prjcursor::kSpheroidNames,
       {"spheroid", "whole", "", "kept", "_", "S ", ""},
       "S WGS1984",
       "s wgs1984"},
  };
  // A table added to the rules fails here until it has a case of its own.
  ASSERT_EQ(prjcursor::kCatalogueNameRules.size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.printed[0]);
    std::vector<std::string> printed = rows.at("name " + c.printed[0]);
    // Drops the leading "name", so that the row begins with the table's name as c.printed does.
    printed.erase(printed.begin());
    EXPECT_EQ(printed, c.printed);
    EXPECT_EQ(std::string(c.rule.table), c.printed[0]);
    // The wanted record stands second: a lookup that merely returned the first record would fail.
    const std::vector<Named> table = {{CString("Other")}, {CString(c.record)}};
    prjcursor::FirstRecordIndex<Named> index(c.rule.record);
    using Wanted = prjcursor::FirstRecordIndex<Named>::WantedForm;
    // The form to look up comes from the rule itself. For the geographic table, "wgs_1984" is read
    // as "wgs 1984" and meets "GCS WGS 1984" without its first word.
    const Named* found =
        index.find(table, c.wanted,
                   c.rule.underscoresAsSpaces ? Wanted::UnderscoresAsSpaces : Wanted::AsItStands);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, &table[1]);
  }
}

}  // namespace
