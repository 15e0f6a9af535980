#include "TextCursor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace prjcursor;

TEST(CursorSteps, ConsumeAsTheirNamesSay) {
  const auto outside = [](CString& s) { skipNestedElements(s); };
  const auto inside = [](CString& s) { skipNestedElements(s, /*cursorInsideName=*/true); };
  struct Case {
    const char* name;
    std::function<void(CString&)> step;
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {"skip through ,", [](CString& s) { skipThrough(s, ','); }, "ab,cd,e", "cd,e"},
      {"skip through , absent", [](CString& s) { skipThrough(s, ','); }, "abcd", "abcd"},
      {"skip through ]]", skipThroughBracketPair, "1]]]", "]"},
      {"skip through ]] absent", skipThroughBracketPair, "1] ]", "] ]"},
      {"skip through ]] on empty", skipThroughBracketPair, "", ""},
      {"skip into ]]", skipIntoBracketPair, "x],y]]]", "]]"},
      {"skip into ]] absent", skipIntoBracketPair, "x] ]", "x] ]"},
      {"trim spaces only", trimSpaces, "  \t x", "\t x"},
      {"trim keeps line ends", trimSpaces, "\r\n x", "\r\n x"},
      {"pass nested element", outside, "1,AUTHORITY[\"E\",\"1\"]],P[", "],P["},
      {"pass deeper nesting", outside, "1,A[B[1],C[2]],D[3]]]", "]]"},
      {"nothing nested", outside, "1],P[\"x\"]", "1],P[\"x\"]"},
      {"unclosed nesting", outside, "1,A[\"x\"", "1,A[\"x\""},
      {"brackets in a nested name", outside, "1,A[\"x]y[\"]],P[", "],P["},
      {"bracket in the element's own name", inside, "Merc[ator\"],U[\"m\",1]]",
       "Merc[ator\"],U[\"m\",1]]"},
      {"nested after a name with brackets", inside, "a]b[\",A[\"1\"]],P[", "],P["},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CString s(c.before);
    c.step(s);
    EXPECT_EQ(s, c.after) << c.name;
  }
}

TEST(CursorSteps, ReadKeywordAndQuotedName) {
  EXPECT_EQ(readKeyword("UNIT[\"m\",1]"), "UNIT");
  EXPECT_EQ(readKeyword("UNIT [\"m\",1]"), "UNIT ");  // the space stays and matches nothing
  EXPECT_EQ(readKeyword("no bracket"), "");

  CString s("[\"GCS_WGS_1984\",DATUM");
  EXPECT_EQ(readQuotedName(s), "GCS_WGS_1984");
  EXPECT_EQ(s, "GCS_WGS_1984\",DATUM");  // the name and its closing quote stay
  CString unclosed("[\"open");
  EXPECT_EQ(readQuotedName(unclosed), "");
  EXPECT_EQ(unclosed, "open");
  CString unquoted("[name]");
  EXPECT_EQ(readQuotedName(unquoted), "");
  EXPECT_EQ(unquoted, "[name]");
}

TEST(CursorSteps, ScanNumberAgreesWithScanf) {
  const std::vector<std::string> inputs = {
      "6378137.0,298]", "  \t-0.5]", "1e-3]", "1e]", "1e+]", "+.5", ".]", "-]", "-", "abc,1", "",
      "   ", " \t\r\n", "0x1p4]", "inf]", "-Infinity,", "nan(123)]", "nan(]", "12abc", "1.5.5",
      "  42",
      std::string("\0"
                  "5",
                  2),
      std::string(" \0"
                  "5",
                  3),
      "0.0174532925199433]]", "1" + std::string(400, '0') + "]", "1e400]", "1e-400]",
      // too long to live inside the text object: the scan must stop at the text's end
      std::string(60, ' ') + "12", std::string(60, ' ') + "-"};
  for (const std::string& input : inputs) {
    SCOPED_TRACE(testing::PrintToString(input));
    const CString cursor(input.c_str(), static_cast<int>(input.size()));
    double ours = -7.0;
    double theirs = -7.0;
    const int expected = std::sscanf(input.c_str(), "%lf", &theirs);
    EXPECT_EQ(scanNumber(cursor, ours), expected) << '"' << input << '"';
    if (expected == 1) {
      if (std::isnan(theirs)) {
        EXPECT_TRUE(std::isnan(ours)) << input;
      } else {
        EXPECT_EQ(ours, theirs) << input;
      }
    } else {
      EXPECT_EQ(ours, -7.0) << input;  // the previous value stays
    }
    EXPECT_EQ(cursor.GetLength(), static_cast<int>(input.size()));  // nothing consumed
  }
}

// The GEOGCS list of the worked example: entered just after the opening quote of its name.
TEST(ElementLoop, WorkedExampleEndsOnTheParentsBracket) {
  CString s("GCS_WGS_1984\",PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]");
  std::vector<std::string> seen;
  double number = 0.0;
  const bool ended = readElementList(s, [&](const CString& keyword) {
    seen.emplace_back(keyword.View());
    seen.emplace_back(readQuotedName(s).View());
    skipThrough(s, ',');
    trimSpaces(s);
    if (scanNumber(s, number) < 0) return false;
    seen.push_back(std::to_string(number));
    return true;
  });
  EXPECT_TRUE(ended);
  EXPECT_EQ(s, "]");
  EXPECT_EQ(seen, (std::vector<std::string>{"PRIMEM", "Greenwich", "0.000000", "UNIT", "Degree",
                                            "0.017453"}));
}

TEST(ElementLoop, StepStartRunsBeforeEveryStep) {
  CString s("x\",A[1],B[2],C[3]]");
  int starts = 0;
  std::string order;
  EXPECT_TRUE(readElementList(
      s, [&] { ++starts; },
      [&](const CString& keyword) {
        order += std::string(keyword.View()) + std::to_string(starts);
        return true;
      }));
  EXPECT_EQ(order, "A1B2C3");
}

TEST(ElementLoop, FailsOnARejectedKeywordAndOnTheEmptyKeywordAtTheEnd) {
  CString rejected("x\",A[1],B[2]]");
  EXPECT_FALSE(readElementList(rejected, [](const CString& k) { return k != "B"; }));
  CString cut("x\",A[1],");
  EXPECT_FALSE(readElementList(cut, [](const CString& k) { return !k.IsEmpty(); }));
}

TEST(ElementLoop, StopsWhenAStepRemovesNothing) {
  // Cut off inside an element: no quote, no comma, no bracket left for any step to remove.
  CString s("UNIT[");
  int steps = 0;
  EXPECT_FALSE(readElementList(s, [&](const CString&) { return ++steps < 1000; }));
  EXPECT_EQ(steps, 1);
}

}  // namespace
