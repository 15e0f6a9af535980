#include "appframework/CString.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

namespace {

TEST(CStringFind, EdgeRules) {
  struct Case {
    const char* text;
    const char* needle;
    int start;
    int expected;
  };
  const Case cases[] = {
      {"abc", "b", 0, 1},     {"abc", "x", 0, -1}, {"", "a", 0, -1},    {"a]]b", "]]", 0, 1},
      {"a] ]b", "]]", 0, -1}, {"abcb", "b", 2, 3}, {"abc", "a", 4, -1}, {"abc", "c", -5, 2},
      {"abc", "", 1, 1},      {"]]]", "]]", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.needle);
    EXPECT_EQ(CString(c.text).Find(c.needle, c.start), c.expected)
        << c.text << " / " << c.needle << " from " << c.start;
  }
}

TEST(CStringDelete, EdgeRules) {
  struct Case {
    const char* text;
    int index;
    int count;
    const char* expected;
  };
  const Case cases[] = {
      {"abcdef", 0, 2, "cdef"},   {"abcdef", -3, 2, "cdef"},  {"abcdef", 2, -1, "abcdef"},
      {"abcdef", 4, 10, "abcd"},  {"abcdef", 0, 0, "abcdef"}, {"abcdef", 6, 1, "abcdef"},
      {"abcdef", 9, 1, "abcdef"}, {"abcdef", 2, 1, "abdef"},  {"", 0, 1, ""},
      {"abc", 0, 2147483647, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CString s(c.text);
    const int length = s.Delete(c.index, c.count);
    EXPECT_EQ(s, c.expected) << c.text << " Delete(" << c.index << ", " << c.count << ")";
    EXPECT_EQ(length, s.GetLength());
  }
}

TEST(CStringLeft, EdgeRules) {
  const CString s("abc");
  EXPECT_EQ(s.Left(-1), "");
  EXPECT_EQ(s.Left(0), "");
  EXPECT_EQ(s.Left(2), "ab");
  EXPECT_EQ(s.Left(3), "abc");
  EXPECT_EQ(s.Left(99), "abc");
}

TEST(CStringTrimLeft, RemovesOnlyMembersOfTheSet) {
  CString s("   \tx ");
  s.TrimLeft(" ");
  EXPECT_EQ(s, "\tx ");
  CString only("    ");
  only.TrimLeft(" ");
  EXPECT_TRUE(only.IsEmpty());
  CString withNul(" \0x", 3);
  withNul.TrimLeft(" ");
  EXPECT_EQ(withNul.GetLength(), 2);  // a NUL is no member of " "
}

TEST(CStringEdit, ReplaceRemoveAndCompare) {
  CString s("GCS_WGS_1984");
  EXPECT_EQ(s.Replace('_', ' '), 2);
  EXPECT_EQ(s, "GCS WGS 1984");
  CString u("__WGS_1984__");
  EXPECT_EQ(u.Remove('_'), 5);
  EXPECT_EQ(u, "WGS1984");
  EXPECT_EQ(CString("Transverse_MERCATOR").CompareNoCase("transverse_mercator"), 0);
  EXPECT_NE(CString("abc").CompareNoCase("abd"), 0);
  EXPECT_NE(CString("ab").CompareNoCase("abc"), 0);
  EXPECT_NE(CString("abc").CompareNoCase("ab"), 0);
  EXPECT_EQ(CString("").CompareNoCase(""), 0);
}

TEST(CStringText, FirstCharacterOfEmptyTextIsNul) {
  CString s("x");
  s.Delete(0, 1);
  EXPECT_EQ(s.GetString()[0], '\0');
  EXPECT_EQ(CString().GetString()[0], '\0');
}

TEST(CStringText, HoldsNulBytes) {
  const CString s("a\0b", 3);
  EXPECT_EQ(s.GetLength(), 3);
  EXPECT_EQ(s.Find('b'), 2);
  EXPECT_EQ(s.GetString()[1], '\0');
  EXPECT_NE(s, "a");
}

TEST(CStringText, AppendJoinCopyAndMoveAcrossTheInlineLimit) {
  CString s;
  std::string model;
  for (int i = 0; i < 200; ++i) {
    s += static_cast<char>('a' + i % 26);
    model += static_cast<char>('a' + i % 26);
    s.Delete(0, i % 7 == 0 ? 1 : 0);
    if (i % 7 == 0) model.erase(0, 1);
  }
  EXPECT_EQ(std::string(s.View()), model);
  const CString joined = "S " + CString("WGS1984");
  EXPECT_EQ(joined, "S WGS1984");
  CString copy(s);
  CString moved(std::move(copy));
  EXPECT_EQ(moved, s);
  CString self("a long text that does not fit inside the object itself, surely not");
  CString& alias = self;
  self = alias;
  EXPECT_EQ(self, "a long text that does not fit inside the object itself, surely not");
  s += s;  // appending a text to itself
  EXPECT_EQ(std::string(s.View()), model + model);
}

// A long text copied over a text whose storage holds it already lands in that storage: from
// another text, from a part of itself, after its front was removed, shorter and as long, with
// remembered Find answers that then no longer hold.
TEST(CStringText, AssigningALongTextIntoHeldStorageKeepsEveryCharacter) {
  const std::string longest(300, 'L');
  const std::string shorter = "KEY[\"" + std::string(100, 'n') + "\"],NEXT[1]]";
  CString text(longest.c_str());
  text = CString(shorter.c_str());
  EXPECT_EQ(std::string(text.View()), shorter);
  EXPECT_EQ(text.Find("]]"), static_cast<int>(shorter.size()) - 2);
  // A remembered answer for a long text, then a copy of another long text over it.
  CString big((std::string(2000, 'x') + "]]").c_str());
  EXPECT_EQ(big.Find("]]"), 2000);
  big = CString((std::string(1500, 'y') + "]]" + std::string(400, 'z')).c_str());
  EXPECT_EQ(big.Find("]]"), 1500);
  EXPECT_EQ(big.GetLength(), 1902);
  // A part of itself, front removed first: the characters move to the storage's start.
  CString self(shorter.c_str());
  self.Delete(0, 5);
  self = self.GetString() + 3;
  EXPECT_EQ(std::string(self.View()), shorter.substr(8));
  EXPECT_EQ(std::string(self.GetString()), shorter.substr(8));  // ends with a NUL
  self += "tail";
  EXPECT_EQ(std::string(self.View()), shorter.substr(8) + "tail");
  // As long as the storage allows, then a short text, which lives inline again.
  CString full(longest.c_str());
  full = CString(std::string(300, 'M').c_str());
  EXPECT_EQ(std::string(full.View()), std::string(300, 'M'));
  full = "short";
  EXPECT_EQ(full, "short");
}

// Removing a text's front moves a start index and nothing else, for short (inline) and long
// (heap) texts alike: the characters left stay where they were, untouched.
TEST(CStringText, RemovingTheFrontMovesNothing) {
  for (const std::string& text :
       {std::string("  KEY[\"short name\"]"), "  KEY[\"" + std::string(300, 'n') + "\"]"}) {
    SCOPED_TRACE(text.size());
    CString s(text.c_str());
    const std::string_view whole = s.View();
    const std::string_view name = whole.substr(7, text.size() - 9);
    const std::string expected(name);
    s.TrimLeft(" ");
    s.Delete(0, 5);
    s.Find('"');
    s.Delete(0, s.GetLength() - 1);
    EXPECT_EQ(s, "]");
    EXPECT_EQ(s.GetString(), whole.data() + whole.size() - 1);  // nothing moved
    EXPECT_EQ(std::string(name), expected);
  }
  const CString fromView(std::string_view("a\0b", 3));
  EXPECT_EQ(fromView.GetLength(), 3);
  EXPECT_EQ(fromView.GetString()[2], 'b');
}

// Find remembers answers on long texts that are consumed from the front; any other change
// must forget them. A random walk of operations compared with std::string shows both.
TEST(CStringFind, RememberedAnswersMatchAFreshSearch) {
  std::mt19937 random(20261222);
  const char alphabet[] = "ab],[\" ";
  for (int round = 0; round < 40; ++round) {
    std::string model;
    for (int i = 0; i < 3000; ++i) model += alphabet[random() % 7];
    CString s(model.c_str(), static_cast<int>(model.size()));
    for (int step = 0; step < 400 && !model.empty(); ++step) {
      const char* needles[] = {"]", ",", "[", "\"", "]]", " "};
      const char* needle = needles[random() % 6];
      const std::size_t expected = model.find(needle);
      ASSERT_EQ(s.Find(needle), expected == std::string::npos ? -1 : static_cast<int>(expected));
      switch (random() % 6) {
        case 0:
        case 1:
        case 2: {
          const int n = static_cast<int>(random() % 40);
          s.Delete(0, n);
          model.erase(0, std::min<std::size_t>(n, model.size()));
          break;
        }
        case 3:
          s.Replace('a', ']');
          for (char& c : model) c = c == 'a' ? ']' : c;
          break;
        case 4: {
          const std::size_t at = random() % model.size();
          s.Delete(static_cast<int>(at), 1);
          model.erase(at, 1);
          break;
        }
        default:
          s += "x]y";
          model += "x]y";
      }
      ASSERT_EQ(std::string(s.View()), model);
    }
  }
}

}  // namespace

namespace {

// A moved text keeps its characters and the answers Find remembered on them, whether it
// was stored inline or on the heap, and whether its front had been consumed.
TEST(CStringText, MovedTextKeepsItsTextAndRememberedAnswers) {
  std::string model;
  for (int i = 0; i < 3000; ++i) model += i % 97 == 0 ? ']' : static_cast<char>('a' + i % 26);
  CString s(model.c_str());
  ASSERT_EQ(s.Find(']'), 0);
  s.Delete(0, 1);
  model.erase(0, 1);
  ASSERT_EQ(s.Find(']'), static_cast<int>(model.find(']')));
  CString moved(std::move(s));
  CString assigned("a short text already here");
  for (int step = 0; step < 20; ++step) {
    const std::size_t at = model.find(']');
    ASSERT_EQ(moved.Find(']'), at == std::string::npos ? -1 : static_cast<int>(at));
    moved.Delete(0, static_cast<int>(at) + 1);
    model.erase(0, at + 1);
    assigned = std::move(moved);
    moved = std::move(assigned);
    ASSERT_EQ(std::string(moved.View()), model);
  }
  CString front("  ab]c");
  front.Delete(0, 2);
  CString taken(std::move(front));
  EXPECT_EQ(taken, "ab]c");
  EXPECT_EQ(taken.Find(']'), 2);
  assigned = std::move(taken);
  EXPECT_EQ(assigned, "ab]c");
  EXPECT_EQ(std::string(assigned.GetString()), "ab]c");  // ends with a NUL
}

TEST(CStringText, MovedFromTextIsEmptyAndReusable) {
  CString long1(std::string(500, 'x').c_str());
  CString taken = std::move(long1);
  EXPECT_EQ(taken.GetLength(), 500);
  // NOLINTNEXTLINE(bugprone-use-after-move): the moved-from text is what is tested
  EXPECT_TRUE(long1.IsEmpty());  // a moved-from text is empty
  for (int i = 0; i < 100; ++i) long1 += "0123456789";
  EXPECT_EQ(long1.GetLength(), 1000);
  CString shortText("short");
  CString other = std::move(shortText);
  EXPECT_EQ(other, "short");
  // NOLINTNEXTLINE(bugprone-use-after-move): the moved-from text is what is tested
  shortText += std::string(300, 'y').c_str();
  EXPECT_EQ(shortText.GetLength(), 300);
}

// Texts of every length around the inline limit, made, copied, assigned, grown and moved by
// each route, read back whole; under the address sanitizer a wrong storage would also show.
TEST(CStringText, EveryLengthAroundTheInlineLimitByEveryRoute) {
  // Tables of named records hold thousands of texts: the object stays small.
  EXPECT_LE(sizeof(CString), 64U);
  for (std::size_t n = 0; n <= 80; ++n) {
    SCOPED_TRACE(n);
    std::string model;
    for (std::size_t i = 0; i < n; ++i) model += static_cast<char>('A' + i % 26);
    const CString made(model.data(), static_cast<int>(n));
    EXPECT_EQ(std::string(made.View()), model);
    EXPECT_EQ(std::string(made.GetString()), model);  // ends with a NUL
    CString copy(made);
    CString assigned("x");
    assigned = model.c_str();
    EXPECT_EQ(copy, assigned);
    CString moved(std::move(copy));
    EXPECT_EQ(std::string(moved.View()), model);
    // A text whose front was removed and is then given room for less than the storage it
    // had still keeps its characters, and grows and moves afterwards.
    CString front(made);
    front.Delete(0, static_cast<int>(n / 2));
    front.Preallocate(static_cast<int>(n - n / 2 + 3));
    front += "tail";
    EXPECT_EQ(std::string(front.View()), model.substr(n / 2) + "tail");
    CString taken;
    taken = std::move(front);
    taken.Replace('A', 'a');
    std::string expected = model.substr(n / 2) + "tail";
    for (char& c : expected)
      if (c == 'A') c = 'a';
    EXPECT_EQ(std::string(taken.GetString()), expected);
    assigned = taken;  // a copy over a text of another size
    EXPECT_EQ(assigned, taken);
  }
}

}  // namespace
