// The forms in which the tool writes texts of any bytes: UTF-8 checked, stray bytes replaced
// or escaped, control characters made visible.
#include <gtest/gtest.h>

#include <string>

#include "ReportParts.h"

namespace {

TEST(TextForms, Utf8SequencesAndStrayBytes) {
  struct Case {
    std::string text;
    bool utf8;
    std::string replaced;  // stray bytes as U+FFFD
    std::string shown;     // as the summary shows it
  };
  const std::string fffd = "\xEF\xBF\xBD";
  const Case cases[] = {
      {"plain.prj", true, "plain.prj", "plain.prj"},
      {"caf\xC3\xA9", true, "caf\xC3\xA9", "caf\xC3\xA9"},
      {"\xE2\x82\xAC \xF0\x9F\x8C\x8D", true, "\xE2\x82\xAC \xF0\x9F\x8C\x8D",
       "\xE2\x82\xAC \xF0\x9F\x8C\x8D"},
      {"caf\xE9", false, "caf" + fffd, "caf\\xe9"},
      {"\xC0\xAF", false, fffd + fffd, "\\xc0\\xaf"},                  // overlong "/"
      {"\xE0\x80\xAF", false, fffd + fffd + fffd, "\\xe0\\x80\\xaf"},  // overlong, 3 bytes
      {"\xED\xA0\x80", false, fffd + fffd + fffd, "\\xed\\xa0\\x80"},  // a surrogate
      {"\xF4\x90\x80\x80", false, fffd + fffd + fffd + fffd,
       "\\xf4\\x90\\x80\\x80"},                        // above U+10FFFF
      {"\xE2\x82", false, fffd + fffd, "\\xe2\\x82"},  // cut short
      {"a\x80z", false, "a" + fffd + "z", "a\\x80z"},  // a stray continuation
      {"\x1b[31m\n\t\r\x7f", true, "\x1b[31m\n\t\r\x7f", "\\x1b[31m\\n\\t\\r\\x7f"},
      {"\xC2\x9B"
       "1m \xC2\xA0",
       true,
       "\xC2\x9B"
       "1m \xC2\xA0",
       "\\u009b1m \xC2\xA0"},  // C1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(prjimport::isUtf8(c.text), c.utf8);
    EXPECT_EQ(prjimport::utf8Replaced(c.text), c.replaced);
    EXPECT_EQ(prjimport::shownText(c.text), c.shown);
    EXPECT_TRUE(prjimport::isUtf8(prjimport::shownText(c.text)));
  }
}

TEST(TextForms, NamesAreLatin1) {
  EXPECT_EQ(prjimport::shownName("\xE9t\xE9\x1b"), "\xC3\xA9t\xC3\xA9\\x1b");
  EXPECT_EQ(prjimport::shownName("\x9b"), "\\u009b");  // a C1 control once read as Latin-1
  EXPECT_EQ(prjimport::hexOf("caf\xE9"), "636166e9");
}

}  // namespace
