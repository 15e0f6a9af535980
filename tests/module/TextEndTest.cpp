// A text cut off inside an element is told so, wherever it is cut: at the end of the text,
// naming the element it ends in; a fault the text holds before the cut is told as before.
#include <gtest/gtest.h>

#include <string>

#include "Conversions.h"
#include "SampleWkt.h"
#include "ScopedCatalogue.h"

namespace {

using testsupport::reportText;
using testsupport::ScopedCatalogue;
using Kind = PrjReadFailure::Kind;

class TextEnd : public ::testing::Test {
 protected:
  ScopedCatalogue catalogue_{ScopedCatalogue::testCatalogueText()};
};

// A PROJCS whose GEOGCS the catalogue holds whole, and one whose GEOGCS is read element by
// element, as ESRI writes them.
const std::string& kWholeGeogcs = testsupport::kWgs84Utm32;
const std::string kOwnGeogcs =
    "PROJCS[\"Mine_TM\",GEOGCS[\"GCS_Mine\",DATUM[\"D_Mine\",SPHEROID[\"Mine\",6378000.0,"
    "300.0]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]],"
    "PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"False_Easting\",500000.0],"
    "PARAMETER[\"Scale_Factor\",0.9996],UNIT[\"Meter\",1.0]]";

bool startsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

// Every cut of both texts after their first "[" is told as the end of the text, at the end.
TEST_F(TextEnd, EveryCutSaysTheTextEnds) {
  for (const std::string& whole : {kWholeGeogcs, kOwnGeogcs}) {
    for (std::size_t cut = whole.find('[') + 1; cut < whole.size(); ++cut) {
      const std::string text = whole.substr(0, cut);
      SCOPED_TRACE(text);
      const auto r = reportText(text);
      EXPECT_FALSE(r.ok);
      ASSERT_TRUE(r.report.failure.has_value());
      EXPECT_TRUE(startsWith(r.report.failure->reason, "the text ends inside the "))
          << r.report.failure->reason;
      EXPECT_EQ(r.report.failure->kind, Kind::Text);
      EXPECT_EQ(r.report.failure->line, 1);
      EXPECT_EQ(r.report.failure->column, static_cast<int>(cut) + 1);
    }
  }
}

struct Case {
  const char* what;
  std::string text;
  int column;
  std::string reason;
};

struct EndCase {
  const char* what;
  std::string text;
  std::string reason;
};

TEST_F(TextEnd, NamesTheElementItEndsIn) {
  const std::string own = kOwnGeogcs;
  const auto upTo = [](const std::string& text, const std::string& last) {
    return text.substr(0, text.find(last) + last.size());
  };
  const EndCase cases[] = {
      {"right after a GEOGCS's bracket", "PROJCS[\"broken\",GEOGCS[",
       "the text ends inside the GEOGCS (in PROJCS), before its closing \"]\""},
      {"right after the root's bracket", "PROJCS[",
       "the text ends inside the PROJCS, before its closing \"]\""},
      {"inside the root's name", "PROJCS[\"WGS_19",
       "the text ends inside the name of the PROJCS, before its closing quote"},
      {"inside a keyword", "PROJCS[\"P\",GEOG",
       "the text ends inside the PROJCS \"P\", before its closing \"]\""},
      {"in a DATUM's name", upTo(own, "DATUM[\"D_M"),
       "the text ends inside the name of the DATUM (in GEOGCS, in PROJCS), before its closing "
       "quote"},
      {"before a spheroid's numbers", upTo(own, "SPHEROID[\"Mine\""),
       "the text ends inside the SPHEROID \"Mine\" (in DATUM, in GEOGCS, in PROJCS), before its "
       "closing \"]\""},
      {"after the spheroid's axis", upTo(own, "6378000.0,"),
       "the text ends inside the SPHEROID \"Mine\" (in DATUM, in GEOGCS, in PROJCS), before its "
       "closing \"]\""},
      {"after the DATUM", upTo(own, "300.0]]"),
       "the text ends inside the GEOGCS \"GCS_Mine\" (in PROJCS), before its closing \"]\""},
      {"in a PARAMETER's value", upTo(own, "\"False_Easting\","),
       "the text ends inside the PARAMETER \"False_Easting\" (in PROJCS), before its closing "
       "\"]\""},
      {"in a GEOGCS found whole, after its DATUM", upTo(kWholeGeogcs, "298.257223563]],"),
       "the text ends inside the GEOGCS \"GCS_WGS_1984\" (in PROJCS), before its closing \"]\""},
      {"in the angular unit of a GEOGCS found whole", upTo(kWholeGeogcs, "UNIT[\"Degree\","),
       "the text ends inside the UNIT \"Degree\" (in GEOGCS, in PROJCS), before its closing \"]\""},
      {"after the GEOGCS", upTo(kWholeGeogcs, "0.0174532925199433]]"),
       "the text ends inside the PROJCS \"WGS_1984_UTM_Zone_32N\", before its closing \"]\""},
      {"white space after the cut", "PROJCS[\"P\",GEOGCS[\"G\"  \r\n\r\n",
       "the text ends inside the GEOGCS \"G\" (in PROJCS), before its closing \"]\""},
      {"a GEOGCS root", "GEOGCS[\"GCS_Mine\",DATUM[\"D_Mine\",SPHEROID[",
       "the text ends inside the SPHEROID (in DATUM, in GEOGCS), before its closing \"]\""},
      {"four elements around it, all named",
       "PROJCS[\"P\",GEOGCS[\"G\",DATUM[\"D\",SPHEROID[\"S\",1,2,AUTHORITY[\"E\",",
       "the text ends inside the AUTHORITY \"E\" (in SPHEROID, in DATUM, in GEOGCS, in PROJCS), "
       "before its closing \"]\""},
      {"a deep nesting: the three nearest and the root",
       "PROJCS[\"P\",GEOGCS[\"G\",DATUM[\"D\",DATUM[\"D\",DATUM[\"D\",DATUM[\"D\",",
       "the text ends inside the DATUM \"D\" (in DATUM, in DATUM, in DATUM, ..., in PROJCS), "
       "before its closing \"]\""},
      {"keywords as written", "geogcs[\"G\",datum[",
       "the text ends inside the datum (in geogcs), before its closing \"]\""},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = reportText(c.text);
    EXPECT_FALSE(r.ok);
    ASSERT_TRUE(r.report.failure.has_value());
    EXPECT_EQ(r.report.failure->reason, c.reason);
    // Placed where the text ends, after its last character other than white space.
    const std::size_t end = c.text.find_last_not_of(" \r\n");
    EXPECT_EQ(r.report.failure->column, static_cast<int>(end) + 2);
  }
}

// A fault before the cut is the file's own, and its reason stands: a value the file writes,
// an element that closed, a name whose quote is out of place.
TEST_F(TextEnd, FaultsBeforeTheCutKeepTheirReasons) {
  const std::string start = "PROJCS[\"P\",GEOGCS[\"GCS_Mine\",DATUM[\"D_Mine\",";
  const Case cases[] = {
      {"a spheroid axis of 0 the file writes", start + "SPHEROID[\"Mine\",0,300", 61,
       "the spheroid's semi-major axis is 0, not a length above 0"},
      {"a value that is no finite number", start + "SPHEROID[\"Mine\",nan", 61,
       "the spheroid's semi-major axis is nan, not a finite number"},
      {"an element the reader does not take, closed before the cut",
       start + "SPHEROID[\"Mine\",6378000.0,300.0]],AXIS[\"Lat\",NORTH],UNIT[\"Degree\"", 79,
       "\"AXIS\" is not an element the host reads in a GEOGCS (only DATUM, PRIMEM or UNIT)"},
      {"a PARAMETER whose value is no finite number",
       kOwnGeogcs.substr(0, kOwnGeogcs.find("500000.0")) + "inf", 204,
       "the value of PARAMETER \"False_Easting\" is inf, not a finite number"},
      {"a root that is neither PROJCS nor GEOGCS", "VERTCS[\"V\",VDATUM[", 1,
       "the root element \"VERTCS\" is neither PROJCS nor GEOGCS"},
      {"a tab before the root", "\tPROJCS[\"P\",", 1,
       "a tab stands before the keyword \"PROJCS\"; only spaces may stand there"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = reportText(c.text);
    EXPECT_FALSE(r.ok);
    ASSERT_TRUE(r.report.failure.has_value());
    EXPECT_EQ(r.report.failure->reason, c.reason);
    EXPECT_EQ(r.report.failure->column, c.column);
  }
}

// A quote out of place leaves names holding brackets, and the elements cannot be told: a
// whole text is not one cut inside a name, and a cut one keeps the reader's reason.
TEST_F(TextEnd, AQuoteOutOfPlaceIsNoEnd) {
  const std::string texts[] = {
      "PROJCS[\"P\",GEOGCS[\"a\"b\",DATUM[\"D\"]]]",
      "PROJCS[\"P\",GEOGCS[\"G\",DATUM[\"D\",SPHEROID[\"S,1],PARAMETER[\"F\",1],PARAMETER[\"E",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const auto r = reportText(text);
    ASSERT_TRUE(r.report.failure.has_value());
    EXPECT_FALSE(startsWith(r.report.failure->reason, "the text ends inside the"))
        << r.report.failure->reason;
  }
}

}  // namespace
