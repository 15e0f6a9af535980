// The projection name a PROJCS text writes, read where it lies: line ends left out as the
// converter leaves them out, brackets and quotes counted as the converter counts them.
#include <gtest/gtest.h>

#include <string>

#include "FileProjection.h"

namespace {

// One test passes each text of a table to prjimport::fileProjectionName and compares the result
// with the name expected. The name is taken only from a PROJECTION element directly inside the
// root element, and an empty string is the answer where no well-formed name stands there.
struct Case {
  const char* what;
  const char* text;
  const char* name;  // what fileProjectionName gives
};

// Depth one means that exactly one bracket is open: inside GEOGCS two are, and at the root none
// is. LF and CRLF are dropped but a CR without LF is kept, so of "Trans CR verse CR CR LF" the
// last pair goes and two CRs remain. In the row with an unclosed quote, the quote before a closes
// only at the one before Mercator, so the keyword lies inside quotes. PROJECTION[Mercator] ends
// the search without a name; the second element is not tried.
const Case kCases[] = {
    {"plain", R"(PROJCS["a",GEOGCS["g",DATUM["d"]],PROJECTION["Transverse_Mercator"]])",
     "Transverse_Mercator"},
    {"keyword in any case", R"(PROJCS["a",projection["Mercator"]])", "Mercator"},
    {"spaces before the name", R"(PROJCS["a",PROJECTION[   "Mercator"]])", "Mercator"},
    {"line ends before the name", "PROJCS[\"a\",PROJECTION[\n \r\n\"Mercator\"]]", "Mercator"},
    {"line end inside the keyword", "PROJCS[\"a\",PROJEC\nTION[\"Mercator\"]]", "Mercator"},
    {"CRLF inside the keyword", "PROJCS[\"a\",PROJ\r\nECTION[\"Mercator\"]]", "Mercator"},
    {"line ends inside the name", "PROJCS[\"a\",PROJECTION[\"Trans\nverse_\r\nMercator\"]]",
     "Transverse_Mercator"},
    {"a lone CR stays", "PROJCS[\"a\",PROJECTION[\"Trans\rverse\r\r\n\"]]", "Trans\rverse\r"},
    {"a lone CR ends the keyword", "PROJCS[\"a\",PROJEC\rTION[\"Mercator\"]]", ""},
    {"a longer word is not the keyword", R"(PROJCS["a",XPROJECTION["Mercator"]])", ""},
    {"a shorter word is not the keyword", R"(PROJCS["a",ROJECTION["Mercator"]])", ""},
    {"nested too deep", R"(PROJCS["a",GEOGCS["g",PROJECTION["Mercator"]]])", ""},
    {"at the root", R"(PROJECTION["Mercator"])", ""},
    {"after a nested element", R"(PROJCS["a",GEOGCS["g",X[1]],PROJECTION["Mercator"]])",
     "Mercator"},
    {"brackets inside quotes do not count",
     R"(PROJCS["a]]",GEOGCS["[[g",DATUM["d"]],PROJECTION["Mercator"]])", "Mercator"},
    {"the keyword inside a quoted name", R"(PROJCS["PROJECTION[x",PROJECTION["Mercator"]])",
     "Mercator"},
    {"the first one at depth one", R"(PROJCS["a",PROJECTION["One"],PROJECTION["Two"]])", "One"},
    {"no quote after the bracket", R"(PROJCS["a",PROJECTION[Mercator],PROJECTION["Two"]])", ""},
    {"an unclosed name", R"(PROJCS["a",PROJECTION["Mercator)", ""},
    {"an unclosed quote before", R"(PROJCS["a,PROJECTION["Mercator"]])", ""},
    {"an empty name", R"(PROJCS["a",PROJECTION[""]])", ""},
    {"no projection", R"(GEOGCS["g",DATUM["d"]])", ""},
    {"empty text", "", ""},
    {"the text ends at the bracket", R"(PROJCS["a",PROJECTION[)", ""},
};

TEST(FileProjection, NameAsTheFileWritesIt) {
  for (const Case& c : kCases) EXPECT_EQ(prjimport::fileProjectionName(c.text), c.name) << c.what;
}

}  // namespace
