// The reporting LoadArcPrj: for every false result a reason and the line and column where
// the reader stood; notes on text a true result left unread; the numbers a GEOGCS taken
// whole from the catalogue writes.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Conversions.h"
#include "Printers.h"
#include "ResetState.h"
#include "SampleWkt.h"
#include "ScopedCatalogue.h"

namespace {

using testsupport::reportText;
using testsupport::ScopedCatalogue;

const std::string& kGeogcs = testsupport::kWgs84Geogcs;
// Left open on purpose: 67 characters that end in a comma, with the SPHEROID and DATUM closed and
// the GEOGCS not. A case appends children and the last "]", so the first appended child stands at
// column 68, and the columns expected below change if this text does.
const std::string kMine =
    "GEOGCS[\"GCS_Mine\",DATUM[\"D_Mine\",SPHEROID[\"Mine\",6378000.0,300.0]],";
const std::string kDegree = "UNIT[\"Degree\",0.0174532925199433]";

std::string projcs(const std::string& children) { return "PROJCS[\"P\"," + children + "]"; }

class ReadFailure : public ::testing::Test {
 protected:
  // Unlike the catalogue of the projected reader's fixture, this one has no record for type 16,
  // which the Mercator case below depends on.
  ScopedCatalogue catalogue_{ScopedCatalogue::testCatalogueText()};
};

struct Case {
  const char* what;
  std::string text;
  // Line and column both count from 1. The column is that of the place the reason speaks of, which
  // is not always where the text ends.
  int line;
  int column;
  PrjReadFailure::Kind kind;
  // Compared as a whole, so a change of wording in the reader must be followed here.
  std::string reason;
};

// Takes a pointer range because each test's table has its own length. Every row is read twice, by
// the reporting call and by the plain one, and both must refuse it.
void expectFailures(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->what);
    const auto r = reportText(c->text);
    EXPECT_FALSE(r.ok);
    // The reason survives the resets of a false result.
    EXPECT_TRUE(testsupport::isReset(r.geo));
    EXPECT_TRUE(testsupport::isReset(r.prj));
    // Guards the dereferences below, as reading an empty optional through -> is undefined. A
    // failure returns from this helper only, so the remaining rows are skipped while the calling
    // test continues.
    ASSERT_TRUE(r.report.failure.has_value());
    EXPECT_EQ(r.report.failure->reason, c->reason);
    EXPECT_EQ(r.report.failure->line, c->line);
    EXPECT_EQ(r.report.failure->column, c->column);
    EXPECT_EQ(r.report.failure->kind, c->kind);
    // Notes tell of text left unread after a successful read, so a failed one must not carry them.
    EXPECT_TRUE(r.report.notes.empty());
    // The plain call gives the same result.
    EXPECT_FALSE(testsupport::convertText(c->text).ok);
  }
}

using Kind = PrjReadFailure::Kind;

TEST_F(ReadFailure, RootAndFile) {
  const Case cases[] = {
      {"empty file", "", 1, 1, Kind::Text, "the file is empty"},
      {"blank lines", "  \n\n   \n", 1, 1, Kind::Text, "the file holds only white space"},
      {"byte-order mark", "\xEF\xBB\xBF" + kGeogcs, 1, 1, Kind::Text,
       "byte-order mark before the keyword \"GEOGCS\""},
      {"tab before the root", "\n\t" + kGeogcs, 2, 1, Kind::Text,
       "a tab stands before the keyword \"GEOGCS\"; only spaces may stand there"},
      {"space before its bracket", "  GEOGCS [\"x\"]", 1, 3, Kind::Text,
       "a space stands between the keyword \"GEOGCS\" and its \"[\""},
      {"another root", "VERTCS[\"NAVD_1988\"]", 1, 1, Kind::Text,
       "the root element \"VERTCS\" is neither PROJCS nor GEOGCS"},
      {"no bracket", "hello", 1, 1, Kind::Text,
       "the file holds no element: no \"[\" follows its text"},
      // Bytes of 0x80 and above may belong to a name; control bytes do not.
      // NOLINTNEXTLINE(bugprone-string-constructor): the literal's final NUL is input too
      {"binary", std::string("\x89PNG\r\n\x1a\n\0\0[", 12), 2, 1, Kind::Text,
       "the file is not text: it holds the byte \"\\x1A\" before its first \"[\""},
  };
  expectFailures(std::begin(cases), std::end(cases));
}

TEST_F(ReadFailure, GeographicReader) {
  // A bad number is reported where the number starts: after the 67 characters of kMine,
  // UNIT["Degree", takes 14 more, so inf stands at column 82. A missing element is known only when
  // the list closes, so its column is that of the GEOGCS's "]": 67 + 23 for the PRIMEM + 1 = 91. A
  // text cut short is reported just past its last character, column 68 for kMine alone. "\r\n"
  // counts as one line break, and -1e999 is beyond the range of a double and becomes -inf.
  const Case cases[] = {
      {"tab-indented child", "GEOGCS[\"GCS_Mine\",\r\n\tDATUM[\"D_Mine\"]]", 2, 1, Kind::Text,
       "a tab stands before the keyword \"DATUM\"; only spaces may stand there"},
      {"ELLIPSOID", "GEOGCS[\"GCS_Mine\",DATUM[\"D_Mine\",ELLIPSOID[\"x\",1,2]]," + kDegree + "]",
       1, 34, Kind::Text, "SPHEROID expected as the first child of DATUM, found \"ELLIPSOID\""},
      {"AUTHORITY child", kMine + kDegree + ",AUTHORITY[\"EPSG\",\"1\"]]", 1, 102, Kind::Text,
       "\"AUTHORITY\" is not an element the host reads in a GEOGCS (only DATUM, PRIMEM or "
       "UNIT)"},
      {"infinite axis", "GEOGCS[\"G\",DATUM[\"D_Mine\",SPHEROID[\"Mine\",inf,300.0]]]", 1, 43,
       Kind::Value, "the spheroid's semi-major axis is inf, not a finite number"},
      {"axis 0", "GEOGCS[\"G\",DATUM[\"D_Mine\",SPHEROID[\"x\",0,298.25]]]", 1, 40, Kind::Value,
       "the spheroid's semi-major axis is 0, not a length above 0"},
      {"negative axis", "GEOGCS[\"G\",DATUM[\"D_Mine\",SPHEROID[\"x\",-6378137.5,298.25]]]", 1, 40,
       Kind::Value, "the spheroid's semi-major axis is -6378137.5, not a length above 0"},
      {"NaN flattening", "GEOGCS[\"G\",DATUM[\"D_Mine\",SPHEROID[\"Mine\",1.0,nan]]]", 1, 47,
       Kind::Value, "the spheroid's inverse flattening is nan, not a finite number"},
      {"infinite prime meridian", kMine + "PRIMEM[\"Greenwich\",-1e999]," + kDegree + "]", 1, 87,
       Kind::Value, "the prime meridian's longitude is -inf, not a finite number"},
      {"infinite unit", kMine + "UNIT[\"Degree\",inf]]", 1, 82, Kind::Value,
       "the angular unit is inf, not a finite number"},
      {"unit 0", kMine + "UNIT[\"Degree\",0]]", 1, 82, Kind::Value,
       "angular unit 0 is below the smallest usable unit (1e-10)"},
      {"no UNIT", kMine + "PRIMEM[\"Greenwich\",0.0]]", 1, 91, Kind::Missing,
       "the GEOGCS has no UNIT element"},
      {"no DATUM", "GEOGCS[\"GCS_Mine\"," + kDegree + "]", 1, 52, Kind::Missing,
       "the GEOGCS has no DATUM element"},
      {"text ends in a number field", kMine + "UNIT[\"Degree\",", 1, 82, Kind::Text,
       "the text ends inside the UNIT \"Degree\" (in GEOGCS), before its closing \"]\""},
      {"text ends in the list", kMine, 1, 68, Kind::Text,
       "the text ends inside the GEOGCS \"GCS_Mine\", before its closing \"]\""},
  };
  expectFailures(std::begin(cases), std::end(cases));
}

// The line of a reason is found among every line the file has, however many: files of a
// few lines and of many, the reason on the last line or before later ones, after empty lines
// (which start where the next line does) and after lines of spaces.
TEST_F(ReadFailure, ReasonsStandOnTheirLineAmongMany) {
  // Closes both the UNIT and the GEOGCS. It always starts a line of its own, and UNIT["Degree", is
  // 14 characters long, so the column is 15 in every case and only the line differs.
  const std::string unit = "UNIT[\"Degree\",inf]]";
  // Gives count lines, each ended by a newline, so whatever is appended starts a new line.
  const auto lines = [](int count, const std::string& each) {
    std::string text;
    for (int i = 0; i < count; ++i) text += each + "\n";
    return text;
  };
  const std::string reason = "the angular unit is inf, not a finite number";
  const Case cases[] = {
      {"second line", kMine + "\n" + unit, 2, 15, Kind::Value, reason},
      {"eighth line", kMine + "\n" + lines(6, "") + unit, 8, 15, Kind::Value, reason},
      {"ninth line", kMine + "\n" + lines(7, "") + unit, 9, 15, Kind::Value, reason},
      {"tenth line", kMine + "\n" + lines(8, "") + unit, 10, 15, Kind::Value, reason},
      {"ninth of twenty", kMine + "\n" + lines(7, "  ") + unit + "\n" + lines(11, "  "), 9, 15,
       Kind::Value, reason},
      {"forty-first of forty-one", lines(1, kMine) + lines(39, " ") + unit, 41, 15, Kind::Value,
       reason},
      {"fifth of thirty", lines(4, "") + kMine + "\n" + unit + lines(25, ""), 6, 15, Kind::Value,
       reason},
  };
  expectFailures(std::begin(cases), std::end(cases));
}

TEST_F(ReadFailure, ProjectedReader) {
  const std::string tm = "PROJECTION[\"Transverse_Mercator\"]";
  const std::string meter = "UNIT[\"Meter\",1.0]";
  // The columns from 170 on include the 145 characters of kGeogcs, so they move if that sample is
  // edited. For no UNIT: 11 for the PROJCS opening, 145, a comma and 33 for the PROJECTION make
  // 190, and the closing "]" is at 191. For the unknown projection, column 170 is the first letter
  // of the name, behind its quote. The NaN parameter and the nested GEOGCS come in texts that have
  // no linear UNIT either; they are met first, so they give the reason.
  const Case cases[] = {
      {"unknown projection",
       projcs(kGeogcs + ",PROJECTION[\"Mercator_Auxiliary_Sphere\"]," + meter), 1, 170,
       Kind::UnknownProjection,
       "projection \"Mercator_Auxiliary_Sphere\" is not one of the host's projections"},
      {"type without a record", projcs(kGeogcs + ",PROJECTION[\"Mercator\"]," + meter), 1, 170,
       Kind::Missing, "the host's catalogue has no record of projection type 16 (\"Mercator\")"},
      {"no PROJECTION", projcs(kGeogcs + "," + meter), 1, 175, Kind::Missing,
       "the PROJCS has no PROJECTION element"},
      {"no UNIT", projcs(kGeogcs + "," + tm), 1, 191, Kind::Missing,
       "the PROJCS has no UNIT element"},
      {"unit 0", projcs(kGeogcs + "," + tm + ",UNIT[\"Meter\",0]"), 1, 205, Kind::Value,
       "linear unit 0 is below the smallest usable unit (1e-10)"},
      {"no GEOGCS", projcs(tm + "," + meter), 1, 63, Kind::Missing,
       "the PROJCS has no GEOGCS element"},
      {"NaN parameter", projcs(kGeogcs + "," + tm + ",PARAMETER[\"False_Easting\",nan]"), 1, 218,
       Kind::Value, "the value of PARAMETER \"False_Easting\" is nan, not a finite number"},
      {"nested GEOGCS fails first", projcs("GEOGCS[\"GCS_Mine\"," + kDegree + "]," + tm), 1, 63,
       Kind::Missing, "the GEOGCS has no DATUM element"},
      {"comma in a PROJCS name", "PROJCS[\"a,b\"," + kGeogcs + "]", 1, 11, Kind::Text,
       "a comma inside a quoted name is read as a separator, so \"b\\\",GEOGCS\" stands where a "
       "keyword should"},
      {"no children", "PROJCS[\"P\"]", 1, 9, Kind::Text,
       "expected an element keyword after the PROJCS's name, found \"]\""},
  };
  expectFailures(std::begin(cases), std::end(cases));
}

// Inputs whose reasons once named a cause the file does not have: each must name its own.
TEST_F(ReadFailure, ReasonsNameTheRealCause) {
  // Starts with a comma and holds the UNIT as well, so a PROJCS built with it is complete and its
  // GEOGCS or its syntax is the only thing to blame.
  const std::string tm = ",PROJECTION[\"Transverse_Mercator\"],UNIT[\"Meter\",1.0]";
  // GCS_WGS_1984 is found whole in the test catalogue by name.
  const std::string whole = "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",";
  // Has no closing bracket, which lets a case add nested elements to the SPHEROID or set a space
  // between its bracket and the DATUM's.
  const std::string spheroid = "SPHEROID[\"WGS_1984\",6378137.0,298.257223563";
  const std::string children = "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]";
  // No line, column or kind here: this table is about the wording alone, and only a telling part
  // of it.
  struct ReasonCase {
    const char* what;
    std::string text;
    const char* reason;  // a part of the reason
  };
  // Most rows spoil a GEOGCS that the catalogue finds whole by name, where the form of the text
  // matters more than its values. In the GDAL row the places are listed from the SPHEROID outwards
  // and then child by child, and the AUTHORITY that stands directly in the GEOGCS is not among
  // them. With two keywords, the places are grouped by keyword and parted by a semicolon. Where
  // both pairs of brackets are apart, the one that comes first in the text is named.
  const ReasonCase cases[] = {
      {"no [ after the root keyword", "PROJCS\"WGS_1984_UTM_Zone_32N\"," + kGeogcs + tm + "]",
       "the keyword \"PROJCS\" has no \"[\" after it"},
      {"no [ after a child's keyword", kMine + "PRIMEM\"Greenwich\",0.0]," + kDegree + "]",
       "the keyword \"PRIMEM\" has no \"[\" after it"},
      {"no [ after a keyword whose name holds a comma",
       kMine + "PRIMEM\"Green,wich\",0.0]," + kDegree + "]",
       "the keyword \"PRIMEM\" has no \"[\" after it"},
      {"a comma in a name is still told as such", "PROJCS[\"UTM,32N\"," + kGeogcs + tm + "]",
       "a comma inside a quoted name is read as a separator"},
      {"SPHEROID's and DATUM's brackets apart",
       projcs(whole + spheroid + "] ]," + children + "]" + tm),
       "the GEOGCS \"GCS_WGS_1984\" has white space between its SPHEROID's closing bracket and "
       "its DATUM's; the host finds this GEOGCS in its catalogue by name"},
      {"the last child's and the GEOGCS's brackets apart",
       projcs(whole + spheroid + "]]," + children + " ]" + tm),
       "has white space between its UNIT's closing bracket and its own"},
      {"both pairs apart: the SPHEROID's and DATUM's is named, as it comes first",
       projcs(whole + spheroid + "] ]," + children + " ]" + tm),
       "has white space between its SPHEROID's closing bracket and its DATUM's"},
      {"a whole GEOGCS without the pair of SPHEROID and DATUM",
       projcs("GEOGCS[\"GCS_WGS_1984\"," + kDegree + "]" + tm),
       "the GEOGCS \"GCS_WGS_1984\" has no DATUM; the host finds this GEOGCS in its catalogue by "
       "name and reads it only in ESRI's form, a DATUM holding its SPHEROID"},
      {"a whole GEOGCS whose DATUM holds no SPHEROID",
       projcs("GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\"]," + children + "]" + tm),
       "the GEOGCS \"GCS_WGS_1984\" has a DATUM without its SPHEROID"},
      {"a whole GEOGCS ending with a value",
       projcs(whole + spheroid + "]]," + children + ",5]" + tm),
       "the GEOGCS \"GCS_WGS_1984\" does not end with the closing bracket of its last child"},
      {"AUTHORITY in the SPHEROID of a whole GEOGCS",
       projcs(whole + spheroid + ",AUTHORITY[\"EPSG\",\"7030\"]]]," + children + "]" + tm),
       "the GEOGCS \"GCS_WGS_1984\" carries elements that ESRI's form does not have (AUTHORITY "
       "inside its DATUM's SPHEROID); the host finds this GEOGCS in its catalogue by name and "
       "reads it only in ESRI's form, without such elements"},
      {"AUTHORITY in the PRIMEM of a whole GEOGCS",
       projcs(whole + spheroid + "]],PRIMEM[\"Greenwich\",0.0,AUTHORITY[\"EPSG\",\"8901\"]]," +
              kDegree + "]" + tm),
       "the GEOGCS \"GCS_WGS_1984\" carries elements that ESRI's form does not have (AUTHORITY "
       "inside its PRIMEM)"},
      {"AUTHORITY in every child of a whole GEOGCS, as GDAL writes it",
       projcs(whole + spheroid +
              ",AUTHORITY[\"EPSG\",\"7030\"]],AUTHORITY[\"EPSG\",\"6326\"]],"
              "PRIMEM[\"Greenwich\",0,AUTHORITY[\"EPSG\",\"8901\"]],UNIT[\"degree\",0.01745,"
              "AUTHORITY[\"EPSG\",\"9122\"]],TOWGS84[0,0,0,AUTHORITY[\"x\",\"1\"]],"
              "AUTHORITY[\"EPSG\",\"4326\"]]" +
              tm),
       "(AUTHORITY inside its DATUM's SPHEROID, its DATUM, its PRIMEM, its UNIT and its TOWGS84)"},
      {"elements of two keywords inside the children of a whole GEOGCS",
       projcs(whole + "TOWGS84[1,2,3]," + spheroid + ",AUTHORITY[\"EPSG\",\"7030\"]]]," + children +
              "]" + tm),
       "(TOWGS84 inside its DATUM; AUTHORITY inside its DATUM's SPHEROID)"},
      {"the text ends right after the GEOGCS's name", "GEOGCS[\"x\"",
       "the text ends inside the GEOGCS \"x\", before its closing \"]\""},
      {"nothing after the PROJCS's name", "PROJCS[\"x\"]",
       "expected an element keyword after the PROJCS's name, found \"]\""},
  };
  // Many nested elements of one keyword in one place name the place once.
  std::string many;
  // A thousand elements with different codes but one keyword and one place; without merging, the
  // reason would repeat the place a thousand times.
  for (int i = 0; i < 1000; ++i) many += ",AUTHORITY[\"EPSG\",\"" + std::to_string(i) + "\"]";
  const auto listed = reportText(projcs(whole + spheroid + many + "]]," + children + "]" + tm));
  ASSERT_TRUE(listed.report.failure.has_value());
  // The closing parenthesis right after SPHEROID in the expected text is what proves that the
  // place is listed once and nothing follows it.
  EXPECT_NE(listed.report.failure->reason.find(
                "(AUTHORITY inside its DATUM's SPHEROID); the host finds this GEOGCS"),
            std::string::npos)
      << listed.report.failure->reason;
  for (const ReasonCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = reportText(c.text);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(testsupport::convertText(c.text).ok);
    ASSERT_TRUE(r.report.failure.has_value());
    // Searches for the part instead of comparing the whole, and prints the full reason on failure,
    // since find alone would show only a position.
    EXPECT_NE(r.report.failure->reason.find(c.reason), std::string::npos)
        << r.report.failure->reason;
    // A reason speaks of the file, not of how the converter reads it.
    EXPECT_EQ(r.report.failure->reason.find("]]"), std::string::npos) << r.report.failure->reason;
    // A quote inside a quoted text is always escaped.
    EXPECT_EQ(r.report.failure->reason.find("\"\""), std::string::npos) << r.report.failure->reason;
  }
}

// A GEOGCS found whole takes the catalogue's numbers; the report keeps those the file wrote.
TEST_F(ReadFailure, WholeSystemKeepsTheNumbersTheFileWrites) {
  using Numbers = std::optional<double>;
  struct ValuesCase {
    const char* what;
    std::string text;
    // What the report must hold for each number, with an empty optional where the file gives none.
    Numbers axis, inverseFlattening, primeMeridian, unit;
  };
  // Empty, which is not the same as 0.0: the sphere in the first case writes an inverse flattening
  // of 0.0, and that must be kept as a value.
  const Numbers none;
  // All of these name GCS_WGS_1984 and so succeed whatever the children say. UNIT["Degree",abc]
  // leaves the unit empty rather than 0. With TOWGS84 before the SPHEROID, neither the axis nor
  // the flattening is taken, yet the later UNIT still gives 0.5. In the last case the tab before
  // UNIT ends the collecting: the PRIMEM's 3 stays and the unit is empty.
  const ValuesCase cases[] = {
      {"a sphere of another radius under a name found whole",
       "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_Sphere\",SPHEROID[\"Sphere\",6371200.0,0.0]],"
       "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]",
       6371200.0, 0.0, 0.0, 0.0174532925199433},
      {"children in another order, nested elements passed",
       "GEOGCS[\"GCS_WGS_1984\",UNIT[\"Grad\",0.015707963267949],PRIMEM[\"Paris\",2.5969213,"
       "AUTHORITY[\"EPSG\",\"8903\"]],DATUM[\"D_X\",SPHEROID[\"X\",6378000.5,300.25,"
       "AUTHORITY[\"X\",\"1\"]],TOWGS84[1,2,3]],AUTHORITY[\"EPSG\",\"4326\"]]",
       6378000.5, 300.25, 2.5969213, 0.015707963267949},
      {"nested in a PROJCS",
       "PROJCS[\"P\",GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\","
       "6371200.0,298.0]],PRIMEM[\"Greenwich\",1.0],UNIT[\"Degree\",0.0174532925199433]],"
       "PROJECTION[\"Transverse_Mercator\"],UNIT[\"Meter\",1.0]]",
       6371200.0, 298.0, 1.0, 0.0174532925199433},
      {"what the file does not write stays empty",
       "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6371200.0]],"
       "UNIT[\"Degree\",abc]]",
       6371200.0, none, none, none},
      {"a DATUM without a SPHEROID",
       "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\"],PRIMEM[\"G\",3]]", none, none, 3.0, none},
      {"a SPHEROID that is not the DATUM's first child",
       "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",TOWGS84[0,0,0],SPHEROID[\"S\",1,2]],"
       "UNIT[\"Degree\",0.5]]",
       none, none, none, 0.5},
      {"read up to a child the reader does not accept",
       "GEOGCS[\"GCS_WGS_1984\",PRIMEM[\"G\",3],\tUNIT[\"Degree\",0.5]]", none, none, 3.0, none},
  };
  for (const ValuesCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = reportText(c.text);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.geo.getEquatorialRadius(), 6378137.0);  // the catalogue's, not the file's
    // Stops the test before the next line dereferences the optional.
    ASSERT_TRUE(r.report.wholeSystemValues.has_value());
    // A reference into r, valid only within this pass of the loop.
    const PrjWrittenGeographic& written = *r.report.wholeSystemValues;
    // Two optionals are equal when both are empty or both hold equal numbers, so one line checks
    // presence and value together.
    EXPECT_EQ(written.semiMajorAxis, c.axis);
    EXPECT_EQ(written.inverseFlattening, c.inverseFlattening);
    EXPECT_EQ(written.primeMeridian, c.primeMeridian);
    EXPECT_EQ(written.unitAngle, c.unit);
  }

  // Nothing to tell when the GEOGCS is read from the file, or when the read fails.
  EXPECT_FALSE(reportText(kMine + kDegree + "]").report.wholeSystemValues.has_value());
  // The GEOGCS is found whole here, but the PROJCS has no PROJECTION and fails after it; the
  // numbers already seen must not outlive that failure.
  const auto failed = reportText(projcs(kGeogcs + ",UNIT[\"Meter\",1.0]"));
  EXPECT_FALSE(failed.ok);
  EXPECT_FALSE(failed.report.wholeSystemValues.has_value());
}

TEST_F(ReadFailure, SuccessReportsNoFailureAndNotesUnreadText) {
  const auto plain = reportText(kGeogcs + "  \r\n\t\n");
  EXPECT_TRUE(plain.ok);
  EXPECT_FALSE(plain.report.failure.has_value());
  EXPECT_TRUE(plain.report.notes.empty());  // white space after the root is nothing to say

  const std::string vertcs = "VERTCS[\"NAVD_1988\",VDATUM[\"North_American_Vertical_Datum_1988\"]]";
  // The second root follows the PROJCS's closing bracket directly, as compound files may have it
  // without a line break. The conversion must still succeed, and the rest of the text becomes a
  // note.
  const auto compound = reportText(testsupport::kWgs84Utm32 + vertcs);
  EXPECT_TRUE(compound.ok);
  EXPECT_EQ(compound.prj.getTavrixCode(), 32632);  // converts as before
  // Needed before notes[0] is read, as indexing an empty vector is undefined.
  ASSERT_EQ(compound.report.notes.size(), 1u);
  // The excerpt is the first 40 characters of the unread text followed by three dots. The count is
  // taken before the quotes are escaped: VERTCS["NAVD_1988",VDATUM[" is 27 characters and
  // North_America another 13.
  EXPECT_EQ(
      compound.report.notes[0],
      "the text after the PROJCS element was not read: \"VERTCS[\\\"NAVD_1988\\\",VDATUM[\\\"No"
      "rth_America...\"");

  const auto geographic = reportText(kGeogcs + ",trailing words");
  ASSERT_EQ(geographic.report.notes.size(), 1u);
  // At 15 characters the text is shown whole, without the dots, and its leading comma is part of
  // it.
  EXPECT_EQ(geographic.report.notes[0],
            "the text after the GEOGCS element was not read: \",trailing words\"");
}

}  // namespace
