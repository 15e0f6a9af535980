// What a file's own AUTHORITY says of the system its definition was found to be.
#include <gtest/gtest.h>

#include <string>

#include "rewrite/ClaimCheck.h"

namespace prjimport {
namespace {

using Verdict = ClaimCheck::Verdict;

// Feeds checkClaim one table row at a time and compares the verdict, the complete sentence and the
// warning flag that come back. A row pairs the authority and code a file gives with the catalogue
// code its definition was found to have and the kind of its root. The rows cover a match, a match
// under another authority's code, a difference, no system found, and a claim that is unknown or
// cannot be held.
TEST(ClaimCheck, SaysWhetherTheClaimedSystemIsTheOneFound) {
  struct Case {
    const char* what;
    const char* authority;
    // Text rather than a number, since a file may write anything here: "Lambert93" must give
    // Unknown and appear unchanged in the sentence.
    const char* code;
    int32_t found;  // the catalogue code the converter stored, -1 for none
    // True stands for a PROJCS root. The row claiming 4326 with true must name that root as the
    // reason it differs.
    bool projected;
    Verdict verdict;
    const char* text;  // the whole sentence
  };
  const Case cases[] = {
      {"the system found", "EPSG", "2154", 2154, true, Verdict::SameSystem,
       "the file names its system EPSG:2154 \"RGF93 v1 / Lambert-93\", the system found"},
      {"authority in lower case", "epsg", "2154", 2154, true, Verdict::SameSystem,
       "the file names its system EPSG:2154 \"RGF93 v1 / Lambert-93\", the system found"},
      {"ESRI's code of the same definition", "ESRI", "102110", 2154, true, Verdict::SameDefinition,
       "the file names its system ESRI:102110 \"RGF_1993_Lambert_93\", of the same definition "
       "as EPSG:2154 \"RGF93 v1 / Lambert-93\""},
      {"same numbers on another datum", "EPSG", "2913", 2269, true, Verdict::Differs,
       "the file names its system EPSG:2913 \"NAD83(HARN) / Oregon North (ft)\", but its "
       "definition is EPSG:2269 \"NAD83 / Oregon North (ft)\"'s, which differs"},
      {"a geographic code at a PROJCS root", "EPSG", "4326", 2154, true, Verdict::Differs,
       "the file names its system EPSG:4326 \"WGS 84\", a geographic system, but its root is a "
       "PROJCS"},
      {"no catalogue system has the file's definition", "EPSG", "2154", -1, true,
       Verdict::NoneFound,
       "the file names its system EPSG:2154 \"RGF93 v1 / Lambert-93\", but its definition is "
       "not that system's: no catalogue system has it"},
      {"a geographic system", "EPSG", "4326", 4326, false, Verdict::SameSystem,
       "the file names its system EPSG:4326 \"WGS 84\", the system found"},
      {"a code no one gives", "EPSG", "99999", 2154, true, Verdict::Unknown,
       "the file names its system EPSG:99999, which the catalogue does not know"},
      {"a system the host cannot hold", "EPSG", "3857", 3395, true, Verdict::Unknown,
       "the file names its system EPSG:3857 \"WGS 84 / Pseudo-Mercator\", a system the host "
       "cannot hold"},
      {"a code that is no number", "EPSG", "Lambert93", 2154, true, Verdict::Unknown,
       "the file names its system EPSG:Lambert93, which the catalogue does not know"},
      {"another authority", "IGNF", "LAMB93", 2154, true, Verdict::Unknown,
       "the file names its system IGNF:LAMB93, which the catalogue does not know"},
  };
  for (const Case& c : cases) {
    // The third member of the claim stays empty, so the system names in the expected sentences
    // cannot come from the test's input.
    const ClaimCheck check = checkClaim({c.authority, c.code, {}}, c.found, c.projected);
    EXPECT_EQ(check.verdict, c.verdict) << c.what;
    EXPECT_EQ(check.text, c.text) << c.what;
    // Differs, NoneFound and Unknown must warn. ESRI:102110 for EPSG:2154 must not, though the
    // codes are unlike, because the definition is the same.
    EXPECT_EQ(check.warning(),
              c.verdict != Verdict::SameSystem && c.verdict != Verdict::SameDefinition)
        << c.what;
  }
}

}  // namespace
}  // namespace prjimport
