// The WKT reader of the second reading: the tree, the place of every node, the forms it
// accepts and the texts it refuses.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>

#include "rewrite/WktTree.h"

namespace prjimport {
namespace {

std::string placeOf(const TextPlace& p) {
  return std::to_string(p.line) + ":" + std::to_string(p.column);
}

// Elements A nested levels deep around the number 1.
std::string nested(int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += "A[";
  return text + "1" + std::string(static_cast<std::size_t>(levels), ']');
}

TEST(WktTree, GivesEveryNodeItsLineAndColumn) {
  const WktReading r = readWkt("PROJCS[\"a\",\n  UNIT[\"m\",\t1],\r\n AXIS[\"x\",EAST]]");
  ASSERT_TRUE(r.error.empty()) << r.error;
  ASSERT_EQ(r.roots.size(), 1u);
  const WktNode& root = r.roots[0];
  EXPECT_EQ(root.text, "PROJCS");
  EXPECT_EQ(placeOf(root.place), "1:1");
  ASSERT_EQ(root.children.size(), 3u);
  EXPECT_EQ(root.children[0].kind, WktNode::Kind::Quoted);
  EXPECT_EQ(placeOf(root.children[0].place), "1:8");
  const WktNode& unit = root.children[1];
  EXPECT_EQ(unit.kind, WktNode::Kind::Element);
  EXPECT_EQ(placeOf(unit.place), "2:3");
  ASSERT_EQ(unit.children.size(), 2u);
  EXPECT_EQ(unit.children[1].kind, WktNode::Kind::Word);
  EXPECT_EQ(unit.children[1].text, "1");
  EXPECT_EQ(placeOf(unit.children[1].place), "2:13");
  const WktNode& axis = root.children[2];
  EXPECT_EQ(placeOf(axis.place), "3:2");
  EXPECT_EQ(axis.children[1].kind, WktNode::Kind::Word);
  EXPECT_EQ(axis.children[1].text, "EAST");
}

TEST(WktTree, ReadsQuotesBracketsAndMarksOfOtherWriters) {
  struct Case {
    const char* what;
    const char* text;
    const char* name;    // the root's quoted name as read
    const char* change;  // the form change noted first, "" for none
  };
  const Case cases[] = {
      {"a doubled quote is one quote", "GEOGCS[\"a\"\"b\"]", "a\"b", ""},
      {"a comma and brackets inside quotes", "GEOGCS[\"a, [b]\"]", "a, [b]", ""},
      {"round brackets", "GEOGCS(\"a\")", "a", "1:7 ( ) written as [ ]"},
      {"a byte-order mark", "\xEF\xBB\xBFGEOGCS[\"a\"]", "a", "1:1 dropped the byte-order mark"},
      {"a space before the bracket", "GEOGCS [\"a\"]", "a",
       "1:7 white space between GEOGCS and its bracket not written"},
      {"a line break inside a name", "GEOGCS[\"a\nb\"]", "a\nb", ""},
      {"a keyword in lower case", "geogcs[\"a\"]", "a", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WktReading r = readWkt(c.text);
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_EQ(r.roots.size(), 1u);
    EXPECT_EQ(r.roots[0].children.at(0).text, c.name);
    if (*c.change == '\0') {
      EXPECT_TRUE(r.formChanges.empty());
    } else {
      ASSERT_FALSE(r.formChanges.empty());
      EXPECT_EQ(placeOf(r.formChanges[0].place) + " " + r.formChanges[0].change, c.change);
    }
  }
}

TEST(WktTree, TextsLieInTheTextReadOrInTheReadingsOwnCopies) {
  const std::string text = "PROJCS[\"a\"\"b\"\"\",GEOGCS[\"\"\"\"\"\"],UNIT[\"plain\",1],X[\"" +
                           std::string(100, 'q') + "\"\"\"]]";
  WktReading read = readWkt(text);
  ASSERT_TRUE(read.error.empty()) << read.error;
  // A reading moved elsewhere keeps the copies its texts look into and the nodes its
  // children are; a copy would look into the reading copied, so there is none.
  static_assert(!std::is_copy_constructible_v<WktReading>);
  const WktReading r = std::move(read);
  const WktNode& root = r.roots.at(0);
  EXPECT_EQ(root.children.at(0).text, "a\"b\"");
  EXPECT_EQ(root.children.at(1).children.at(0).text, "\"\"");
  EXPECT_EQ(root.children.at(3).children.at(0).text, std::string(100, 'q') + "\"");
  EXPECT_EQ(r.unquoted.size(), 3u);
  // Keywords, words and names without doubled quotes are the text's own bytes.
  const WktNode& unit = root.children.at(2);
  EXPECT_EQ(unit.text.data(), text.data() + text.find("UNIT"));
  EXPECT_EQ(unit.children.at(0).text.data(), text.data() + text.find("plain"));
  EXPECT_EQ(unit.children.at(1).text.data(), text.data() + text.find("1]"));
}

TEST(WktTree, RefusesTextsThatAreNotWktAndSaysWhere) {
  struct Case {
    const char* what;
    std::string text;
    const char* error;
    const char* place;
  };
  const Case cases[] = {
      {"a quote not closed", "GEOGCS[\"a", "a quoted name is not closed", "1:8"},
      {"an element not closed", "GEOGCS[\"a\",UNIT[\"d\",1]", "GEOGCS is not closed", "1:23"},
      {"a value missing", "GEOGCS[\"a\",UNIT[\"d\",]]", "a value is missing before ']'", "1:21"},
      {"no bracket after the keyword", "GEOGCS", "GEOGCS has no opening bracket", "1:7"},
      {"two values without a comma", "GEOGCS[\"a\" \"b\"]",
       "a comma or closing bracket is missing in GEOGCS", "1:12"},
      {"elements nested one level too deep", nested(kMaxWktDepth + 1),
       "elements nest deeper than 16 levels", "1:33"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WktReading r = readWkt(c.text);
    EXPECT_TRUE(r.roots.empty());
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(placeOf(r.errorPlace), c.place);
  }
}

TEST(WktTree, ReadsNestingUpToTheLimit) {
  const std::string text = nested(kMaxWktDepth);
  const WktReading r = readWkt(text);
  EXPECT_TRUE(r.error.empty()) << r.error;
  ASSERT_EQ(r.roots.size(), 1u);
}

TEST(WktTree, RefusesHostileTextsWithoutDeepRecursion) {
  // Nesting far beyond the limit stops at the limit; the reader never descends further.
  std::string deep;
  for (int i = 0; i < 200000; ++i) deep += "A[";
  EXPECT_EQ(readWkt(deep).error, "elements nest deeper than 16 levels");
  // A megabyte of one name, and a megabyte of sibling elements, read whole.
  const std::string longName = "GEOGCS[\"" + std::string(1 << 20, 'x') + "\"]";
  const WktReading named = readWkt(longName);
  ASSERT_EQ(named.roots.size(), 1u);
  EXPECT_EQ(named.roots[0].children[0].text.size(), std::size_t{1} << 20);
  // Siblings up to the limit of nodes are read; a megabyte of them is refused at the limit.
  std::string siblings = "GEOGCS[\"a\"";
  for (int i = 0; i < (kMaxWktNodes - 2) / 3; ++i) siblings += ",UNIT[\"d\",1]";
  const std::string closed = siblings + "]";
  const WktReading many = readWkt(closed);
  ASSERT_EQ(many.roots.size(), 1u) << many.error;
  EXPECT_EQ(many.roots[0].children.size(), std::size_t{(kMaxWktNodes - 2) / 3 + 1});
  while (siblings.size() < (std::size_t{1} << 20)) siblings += ",UNIT[\"d\",1]";
  const std::string tooManyText = siblings + "]";
  const WktReading tooMany = readWkt(tooManyText);
  EXPECT_TRUE(tooMany.roots.empty());
  EXPECT_EQ(tooMany.error, "the text holds more than 10000 elements and values");
}

TEST(WktTree, KeepsElementsAfterTheRootAndDropsOtherText) {
  const WktReading r = readWkt("PROJCS[\"p\"]VERTCS[\"v\"] trailing words");
  ASSERT_EQ(r.roots.size(), 2u);
  EXPECT_EQ(r.roots[1].text, "VERTCS");
  ASSERT_FALSE(r.formChanges.empty());
  EXPECT_EQ(r.formChanges.back().change, "dropped the text after the last element");
  EXPECT_EQ(placeOf(r.formChanges.back().place), "1:24");
}

TEST(WktTree, TellsWktFromOtherText) {
  EXPECT_TRUE(looksLikeWkt("PROJCS[\"x\""));
  EXPECT_TRUE(looksLikeWkt("\xEF\xBB\xBF \r\n GEOGCS (\"x\""));
  EXPECT_FALSE(looksLikeWkt("Projection    UTM\nZone 10\n"));
  EXPECT_FALSE(looksLikeWkt(""));
  EXPECT_FALSE(looksLikeWkt("[\"x\"]"));
}

}  // namespace
}  // namespace prjimport
