#include "TextCursor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace prjcursor;

TEST(CursorSteps, ConsumeAsTheirNamesSay) {
  // Without the flag the text starts among an element's values; with it, inside the element's
  // quoted name, where brackets are plain characters up to the closing quote. In Merc[ator"],U[
  // that quote is followed by the bracket closing the element itself, so nothing is nested and the
  // text must stay whole.
  const auto outside = [](CString& s) { skipNestedElements(s); };
  const auto inside = [](CString& s) { skipNestedElements(s, /*cursorInsideName=*/true); };
  // A step that finds nothing to pass must leave its text alone, so such rows have equal before
  // and after texts. The two bracket pair steps differ by one character: on "x],y]]]" skipping
  // into the first adjacent pair leaves "]]", where skipping through it would leave "]".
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

// A NUL byte is text like any other to the pass over nested elements, inside a name or out.
TEST(CursorSteps, NestedElementsArePassedOverNulBytes) {
  const std::string outside("1\0,A[\"x\0]\"]],P[", 15);
  CString s(outside.data(), static_cast<int>(outside.size()));
  skipNestedElements(s);
  EXPECT_EQ(std::string(s.View()), "],P[");
  const std::string inside("a\0]b\",A[1]],P[", 14);
  CString t(inside.data(), static_cast<int>(inside.size()));
  skipNestedElements(t, /*cursorInsideName=*/true);
  EXPECT_EQ(std::string(t.View()), "],P[");
  const std::string bare("1\0]", 3);
  CString u(bare.data(), static_cast<int>(bare.size()));
  skipNestedElements(u);
  EXPECT_EQ(std::string(u.View()), bare);  // its own "]" comes first: nothing to pass
}

TEST(CursorSteps, ReadKeywordAndQuotedName) {
  EXPECT_EQ(readKeyword("UNIT[\"m\",1]"), "UNIT");
  EXPECT_EQ(readKeyword("UNIT [\"m\",1]"), "UNIT ");  // the space stays and matches nothing
  EXPECT_EQ(readKeyword("no bracket"), "");

  // The opening bracket and quote are removed even though the name stays, so a caller must still
  // skip past the name to reach the next element.
  CString s("[\"GCS_WGS_1984\",DATUM");
  const std::string_view name = readQuotedName(s);
  EXPECT_EQ(name, "GCS_WGS_1984");
  EXPECT_EQ(s, "GCS_WGS_1984\",DATUM");  // the name and its closing quote stay
  skipThrough(s, ',');
  EXPECT_EQ(readKeyword(s), "");
  EXPECT_EQ(name, "GCS_WGS_1984");  // later steps leave the name's characters in place
  // An empty result does not tell whether the text moved: with an opening quote but no closing one
  // the bracket and quote are gone, while without an opening quote nothing is removed.
  CString unclosed("[\"open");
  EXPECT_EQ(readQuotedName(unclosed), "");
  EXPECT_EQ(unclosed, "open");
  CString unquoted("[name]");
  EXPECT_EQ(readQuotedName(unquoted), "");
  EXPECT_EQ(unquoted, "[name]");
}

TEST(CursorSteps, ScanNumberAgreesWithScanf) {
  // The two texts with a NUL are given their lengths, or the string would end at that NUL. Their
  // literals are split because "\05" would be read as one octal escape.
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
    // The explicit length keeps characters after a NUL in the cursor, while sscanf stops at it;
    // the scan has to stop there too to agree.
    const CString cursor(input.c_str(), static_cast<int>(input.size()));
    // No input spells -7, so finding it afterwards shows that a failed scan wrote nothing.
    double ours = -7.0;
    double theirs = -7.0;
    const int expected = std::sscanf(input.c_str(), "%lf", &theirs);
    EXPECT_EQ(scanNumber(cursor, ours), expected) << '"' << input << '"';
    if (expected == 1) {
      // NaN is unequal to itself, so an equality check would fail even when both sides read one.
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

// Scans each input with scanNumberText and with sscanf's "%lf%n" and asserts that they
// agree: the result, and for a number the characters consumed and the value to the bit
// (any NaN for a NaN).
void expectScansAsTheCLibrary(const std::vector<std::string>& inputs) {
  for (const std::string& input : inputs) {
    double theirs = -7.0;
    int consumed = -1;
    const int expected = std::sscanf(input.c_str(), "%lf%n", &theirs, &consumed);
    const prjcursor::ScannedNumber ours = prjcursor::scanNumberText(input.c_str());
    ASSERT_EQ(ours.result, expected) << '"' << input << '"';
    if (expected != 1) continue;
    ASSERT_EQ(ours.length, consumed) << '"' << input << '"';
    if (std::isnan(theirs)) {
      ASSERT_TRUE(std::isnan(ours.value)) << '"' << input << '"';
    } else {
      ASSERT_EQ(std::memcmp(&ours.value, &theirs, sizeof theirs), 0)
          << '"' << input << "\": " << ours.value << " vs " << theirs;
    }
  }
}

// Every shape a number's text may take, cut short or run on, built from its parts: the scan
// gives what "%lf%n" gives, the same result, the same value to the bit and the same count of
// characters consumed, whichever way it reads the number.
TEST(NumberScan, EveryShapeScansAsTheCLibraryScansIt) {
  const std::vector<std::string> leads = {"", " ", " \t\r\n"};
  const std::vector<std::string> signs = {"", "-", "+", "--", "-+"};
  const std::vector<std::string> wholes = {
      "", "0", "7", "00", "007", "6378137", "12345678901234567890123"};
  const std::vector<std::string> points = {"", "."};
  const std::vector<std::string> fractions = {"", "5", "0174532925199433", "000",
                                              "9999999999999999999"};
  const std::vector<std::string> exponents = {"",      "e",     "E",    "e5",   "E-3",
                                              "e+",    "e-",    "e+07", "e308", "e309",
                                              "e-324", "e-400", "e5.5", "ee1"};
  const std::vector<std::string> tails = {"",  ",", "]", " 1", "\n", "x", "e",
                                          ".", "1", "(", "_",  "\"", "+", "-"};
  std::vector<std::string> inputs;
  for (const auto& lead : leads)
    for (const auto& sign : signs)
      for (const auto& whole : wholes)
        for (const auto& point : points)
          for (const auto& fraction : fractions)
            for (const auto& exponent : exponents)
              for (const auto& tail : tails) {
                // Not every lead with every sign: the lead only moves the count.
                if (!lead.empty() && (sign.size() > 1 || tail.size() > 1)) continue;
                inputs.push_back(lead + sign + whole + point + fraction + exponent + tail);
              }
  for (const char* other :
       {"inf", "INF", "-inf]", "infinity", "+Infinity,", "infinit", "in", "nan", "NaN(123)]",
        "nan(", "nan()", "-nan", "0x", "0x1", "0x1p3", "0X1.8P-2,", "0x.p1", "0xg", "1x2", "",
        "   ", "\t", "1.5.5", "12abc", "_1", "(1)", ".e1", "-.e1", "-.", "+.", ".",
        // every white space the C library skips, and bytes above ASCII around a number
        "\v1", "\f-2.5]", "\r\n\t 3,", "1\xC3\xA9", "2.5\xA0", "\xA0-3", "7e\xE9", "0.5\x80]"})
    inputs.emplace_back(other);
  ASSERT_GT(inputs.size(), 50000u);
  expectScansAsTheCLibrary(inputs);
}

// Numbers at the edges of what one multiplication or division reads exactly: digits just
// below, at and above 2^53, nineteen and twenty significant digits, leading zeros, and
// powers of ten just inside and outside 22 either way, written with the point at every
// place and with an exponent. Each reads as "%lf%n" reads it, to the bit.
TEST(NumberScan, DigitsAndPowersAtTheEdgesScanAsTheCLibraryScansThem) {
  const std::vector<std::string> digitRuns = {
      "1",
      "9007199254740991",      // 2^53 - 1
      "9007199254740992",      // 2^53
      "9007199254740993",      // 2^53 + 1, not a double
      "18014398509481985",     // odd above 2^54
      "1234567890123456789",   // nineteen digits
      "12345678901234567890",  // twenty
      "00000000000000000000000000123",
      "4503599627370497",
      "2251799813685249",
  };
  const std::vector<std::string> exponents = {"",     "e22",  "e-22",  "e23",   "e-23", "e21",
                                              "e-21", "e290", "e-300", "e-330", "E+5"};
  std::vector<std::string> inputs;
  for (const std::string& digits : digitRuns)
    for (std::size_t point = 0; point <= digits.size(); ++point)
      for (const std::string& exponent : exponents)
        for (const char* sign : {"", "-"}) {
          std::string input = sign + digits;
          input.insert(std::strlen(sign) + point, ".");
          inputs.push_back(input + exponent + "]");
          inputs.push_back(sign + digits.substr(0, point) + exponent + ",");
        }
  expectScansAsTheCLibrary(inputs);
}

// The GEOGCS list of the worked example: entered just after the opening quote of its name.
TEST(ElementLoop, WorkedExampleEndsOnTheParentsBracket) {
  CString s("GCS_WGS_1984\",PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]");
  std::vector<std::string> seen;
  double number = 0.0;
  // The callback moves the very cursor the loop is walking. It may stop in the middle of an
  // element, here on the number, and the loop passes the rest and the closing bracket itself.
  const bool ended = readElementList(s, [&](std::string_view keyword) {
    seen.emplace_back(keyword);
    seen.emplace_back(readQuotedName(s));
    skipThrough(s, ',');
    trimSpaces(s);
    // Only the end of the text rejects the element; a result of 0, text that is no number, would
    // carry on with the previous number.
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
      [&](std::string_view keyword) {
        // The callback removes nothing, so reaching B and C depends on the loop alone. A1 shows
        // that the count was raised before the first callback and not after it.
        order += std::string(keyword) + std::to_string(starts);
        return true;
      }));
  EXPECT_EQ(order, "A1B2C3");
}

TEST(ElementLoop, FailsOnARejectedKeywordAndOnTheEmptyKeywordAtTheEnd) {
  CString rejected("x\",A[1],B[2]]");
  EXPECT_FALSE(readElementList(rejected, [](std::string_view k) { return k != "B"; }));
  // After the last comma no bracket follows, so the callback is given an empty keyword; refusing
  // it is what makes a cut list fail.
  CString cut("x\",A[1],");
  EXPECT_FALSE(readElementList(cut, [](std::string_view k) { return !k.empty(); }));
}

TEST(ElementLoop, StopsWhenAStepRemovesNothing) {
  // Cut off inside an element: no quote, no comma, no bracket left for any step to remove.
  CString s("UNIT[");
  int steps = 0;
  // The limit of 1000 only keeps a loop that never stops from hanging the test. It would give
  // false as well, so the count of one step is the real check.
  EXPECT_FALSE(readElementList(s, [&](std::string_view) { return ++steps < 1000; }));
  EXPECT_EQ(steps, 1);
}

}  // namespace
