// The numbers a GEOGCS taken whole writes, read where they lie, against the same reading
// made with the readers' cursor steps on a copy of the text, over odd GEOGCS shapes and
// every truncation and one-character deletion of some of them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TextCursor.h"
#include "WholeSystemReport.h"
#include "prjcommon/AsciiCase.h"

namespace {

// The reading in cursor steps, as the converter's geographic reader takes them.
bool nextChild(CString& text) {
  // A comma belongs to the current element only if no ']' stands before it. In `"G"],UNIT["U",2]`
  // the first comma follows a ']', so the answer is false and the text stays where it was, still
  // before the bracket that closes the element.
  const int comma = text.Find(',');
  // The negative test has to come first: -1 cast to size_t would make substr take the whole text.
  if (comma < 0 ||
      text.View().substr(0, static_cast<std::size_t>(comma)).find(']') != std::string_view::npos)
    return false;
  prjcursor::skipThrough(text, ',');
  prjcursor::trimSpaces(text);
  return true;
}

// The result says whether there was a child, not whether it held a number. In
// `SPHEROID["S",abc,298]` the axis stays empty but true comes back, so the caller still goes on to
// the flattening.
bool nextValue(CString& text, std::optional<double>& value) {
  if (!nextChild(text)) return false;
  double number = 0.0;
  // Text that is no number, or one that scans to infinity or NaN, leaves value as it was, which
  // may be what an earlier element of the same kind wrote.
  if (prjcursor::scanNumber(text, number) == 1 && std::isfinite(number)) value = number;
  return true;
}

// The name itself is dropped; the calls matter for how far they move the text, since a name may
// hold commas and brackets that must not be taken for structure.
void passName(CString& text) {
  prjcursor::readQuotedName(text);
  prjcursor::skipThrough(text, '"');
}

// The text comes by value because each step consumes it; the caller's cursor must stay whole for
// the second reading.
PrjWrittenGeographic byCursorSteps(CString text) {
  using prjcommon::asciiEqualIgnoringCase;
  PrjWrittenGeographic written;
  for (;;) {
    // Kept to tell at the end of the round whether anything was consumed. Without it, a text on
    // which the steps no longer advance would loop forever.
    const int lengthBeforeStep = text.GetLength();
    prjcursor::skipThrough(text, ',');
    prjcursor::trimSpaces(text);
    // The keyword is a view and may point into the text, so it is compared with all three names
    // before passName moves on.
    const std::string_view keyword = prjcursor::readKeyword(text);
    const bool datum = asciiEqualIgnoringCase(keyword, "DATUM");
    const bool primem = asciiEqualIgnoringCase(keyword, "PRIMEM");
    const bool unit = asciiEqualIgnoringCase(keyword, "UNIT");
    passName(text);
    if (datum) {
      // Only the datum's first child is looked at. With TOWGS84 or AUTHORITY ahead of SPHEROID the
      // keyword doesn't match, and both spheroid numbers stay empty.
      if (nextChild(text) && asciiEqualIgnoringCase(prjcursor::readKeyword(text), "SPHEROID")) {
        passName(text);
        // The flattening is tried only after a first child was found. `SPHEROID["S",6378137]`
        // gives the axis alone, as the next ']' comes before any further comma.
        if (nextValue(text, written.semiMajorAxis)) nextValue(text, written.inverseFlattening);
        // What is left in the spheroid, such as an AUTHORITY, is passed together with its closing
        // bracket, so that the steps below work on the datum's own remainder.
        prjcursor::skipNestedElements(text);
        prjcursor::skipThrough(text, ']');
      }
      prjcursor::skipNestedElements(text);
    } else if (primem) {
      nextValue(text, written.primeMeridian);
    } else if (unit) {
      nextValue(text, written.unitAngle);
    } else {
      // Any other keyword ends the reading with what was gathered so far: an AXIS ahead of DATUM
      // leaves all four numbers empty.
      return written;
    }
    prjcursor::skipNestedElements(text);
    prjcursor::skipThrough(text, ']');
    prjcursor::trimSpaces(text);
    // A ']' right after an element closes the GEOGCS. Stopping there keeps a projected system's
    // later `UNIT["Meter",1]` from replacing the angular unit. Within the GEOGCS a repeated
    // element does replace the earlier one: units 3 then 4 leave 4.
    if (prjcursor::firstCharacter(text) == ']' || text.GetLength() == lengthBeforeStep)
      return written;
  }
}

// The same value, to the bit (so that -0 and 0 differ), or both empty.
bool same(const std::optional<double>& a, const std::optional<double>& b) {
  if (a.has_value() != b.has_value()) return false;
  // Both have or both lack a value by now, so one test covers the two and the dereferences below
  // are valid.
  if (!a) return true;
  uint64_t x = 0;
  uint64_t y = 0;
  std::memcpy(&x, &*a, sizeof x);
  std::memcpy(&y, &*b, sizeof y);
  return x == y;
}

// Six decimals are for the message only: two values that differ in their last bits fail the
// comparison yet can print alike.
std::string shown(const std::optional<double>& v) { return v ? std::to_string(*v) : "none"; }

void expectSameReading(const std::string& text) {
  // The length is passed explicitly because the text may contain NUL bytes, at which a plain C
  // string would end.
  const CString cursor(text.data(), static_cast<int>(text.size()));
  const PrjWrittenGeographic expected = byCursorSteps(cursor);
  const PrjWrittenGeographic actual = prjcursor::writtenGeographicNumbers(cursor);
  EXPECT_TRUE(same(actual.semiMajorAxis, expected.semiMajorAxis))
      << text << "\n  axis " << shown(actual.semiMajorAxis) << " vs "
      << shown(expected.semiMajorAxis);
  EXPECT_TRUE(same(actual.inverseFlattening, expected.inverseFlattening))
      << text << "\n  flattening " << shown(actual.inverseFlattening) << " vs "
      << shown(expected.inverseFlattening);
  EXPECT_TRUE(same(actual.primeMeridian, expected.primeMeridian))
      << text << "\n  meridian " << shown(actual.primeMeridian) << " vs "
      << shown(expected.primeMeridian);
  EXPECT_TRUE(same(actual.unitAngle, expected.unitAngle))
      << text << "\n  unit " << shown(actual.unitAngle) << " vs " << shown(expected.unitAngle);
  // The cursor handed in is left as it was.
  EXPECT_EQ(cursor.View(), text);
}

// Texts that start inside the GEOGCS's name, as the cursor stands when the GEOGCS is found.
const char* const kShapes[] = {
    "GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
    "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]",
    "GCS_WGS_1984\" , DATUM[ \"D\" , SPHEROID[ \"S\" , 6378137 , 298.25 ] ] , "
    "PRIMEM [\"G\" , 0 ] , UNIT[\"Degree\" , 0.01745 ] ]",
    "G\",DATUM[\"D\",SPHEROID[\"S\",6378137,298.25,AUTHORITY[\"EPSG\",\"7030\"]],"
    "AUTHORITY[\"EPSG\",\"6326\"]],PRIMEM[\"G\",0,AUTHORITY[\"EPSG\",\"8901\"]],"
    "UNIT[\"Degree\",0.01745,AUTHORITY[\"EPSG\",\"9122\"]],AUTHORITY[\"EPSG\",\"4326\"]]",
    "G\",DATUM[\"D\",TOWGS84[0,0,0,0,0,0,0],SPHEROID[\"S\",6378137,298.25]],"
    "PRIMEM[\"G\",0],UNIT[\"Degree\",0.01745]]",
    "G\",datum[\"D\",spheroid[\"S\",6378137,298.25]],primem[\"G\",-0.0],unit[\"d\",1]]",
    "G\",DATUM[\"a,]b[\",SPHEROID[\"c\\\"]],[\",6378137,298.25]],PRIMEM[\"[,]\",2.5],"
    "UNIT[\"]]\",0.5]]",
    "G\",DATUM[\"D\",SPHEROID[\"S\",abc,298]],PRIMEM[\"G\"],UNIT[\"Degree\",inf]]",
    "G\",DATUM[\"D\",SPHEROID[\"S\",1e400,nan]],PRIMEM[\"G\",0x1p3],UNIT[\"U\",-1e-400]]",
    "G\",DATUM[\"D\",SPHEROID[\"S\",  +6378137.5e0 ,.5]],PRIMEM[\"G\",\t1],UNIT[\"U\",\n2]]",
    "G\",DATUM[\"D\",SPHEROID[\"S\",6378137]],PRIMEM[\"G\",1],UNIT[\"U\",2]]",
    "G\",DATUM[\"D\",SPHEROID[\"S\"]],PRIMEM[\"G\",1],UNIT[\"U\",2]]",
    "G\",DATUM[\"D\"],PRIMEM[\"G\",1],UNIT[\"U\",2]]",
    "G\",DATUM[\"D\",AUTHORITY[\"EPSG\",\"6326\"],SPHEROID[\"S\",1,2]],PRIMEM[\"G\",1]]",
    "G\",AXIS[\"Lat\",NORTH],DATUM[\"D\",SPHEROID[\"S\",1,2]],PRIMEM[\"G\",1]]",
    "G\",PRIMEM[\"G\",7],DATUM[\"D\",SPHEROID[\"S\",1,2]],UNIT[\"U\",3],PRIMEM[\"H\",8]]",
    "G\",UNIT[\"U\",3],UNIT[\"V\",4],DATUM[\"D\",SPHEROID[\"S\",1,2]],DATUM[\"E\","
    "SPHEROID[\"T\",5,6]]]",
    "G\",DATUM[\"D\",SPHEROID[\"S\",1,2]],PRIMEM[\"G\",1],UNIT[\"U\",2]],PROJECTION[\"P\"],"
    "PARAMETER[\"False_Easting\",500000],UNIT[\"Meter\",1]]",
    "G\",DATUM[\"D\",SPHEROID[\"S\",1,2]]]],PRIMEM[\"G\",1],UNIT[\"U\",2]]",
    "G\",DATUM[\"D,SPHEROID[\"S\",1,2]],PRIMEM[\"G\",1],UNIT[\"U\",2]]",
    "G\",DATUM[\"D\",SPHEROID[\"S\",1,2]],PRIMEM[\"G\",1],UNIT[\"U\",2]",
    "G\",DATUM[\"D\",SPHEROID[\"S\",6378137",
    "G\",DATUM[[[\"D\",SPHEROID[\"S\",1,2]],PRIMEM[\"G\",1],UNIT[\"U\",2]]",
    "G\"DATUM[\"D\"SPHEROID[\"S\"1,2]]PRIMEM[\"G\"1]UNIT[\"U\"2]]",
    "G\",,,DATUM[\"D\",,SPHEROID[\"S\",,1,2]],PRIMEM[\"G\",,1],UNIT[\"U\",2]]",
    "G\",DATUM [\"D\",SPHEROID [\"S\",1,2]],PRIMEM[\"G\",1],UNIT[\"U\",2]]",
    "G\",DATUM\t[\"D\",SPHEROID[\"S\",1,2]],PRIMEM[\"G\",1],UNIT[\"U\",2]]",
    "G\",PRIMEM[\"G\",1],\tUNIT[\"U\",2]]",
    "G\",PRIMEM[\"G\",1],\r\nUNIT[\"U\",2]]",
    "G\",PRIMEM[\"G\",1] ]",
    "G\",PRIMEM[\"G\",1]\t]",
    "G\",DATUM[\"D\",SPHEROID[\"S\",1,2,\"x]y\",AUTHORITY[\"E\",\"1\"]],AUTHORITY[\"E\",\"2\"]],"
    "PRIMEM[\"G\",3],UNIT[\"U\",4]]",
    "G\",PRIMEM[\"G\",3,\"[\",AUTHORITY[\"E\",\"1]\"]],UNIT[\"U\",4]]",
    "G\"]",
    "G\",]",
    "G",
    "",
    ",",
    "]",
};

TEST(WholeSystemNumbers, ReadWhereTheyLieAsTheCursorStepsReadThem) {
  for (const char* shape : kShapes) expectSameReading(shape);
}

// A NUL byte is text like any other to both readings: in a name, before a comma, in place of
// a child's comma, inside a number.
TEST(WholeSystemNumbers, NulBytesReadAsTheCursorStepsReadThem) {
  const std::string base = kShapes[0];
  for (std::size_t at = 0; at < base.size(); ++at) {
    std::string replaced = base;
    replaced[at] = '\0';
    expectSameReading(replaced);
    // The inserted NUL pushes the rest along, where the replaced one above loses a character. It
    // is built by count, as the literal "\0" would append nothing.
    expectSameReading(base.substr(0, at) + std::string(1, '\0') + base.substr(at));
  }
}

TEST(WholeSystemNumbers, EveryTruncationAndDeletionReadsAsTheCursorStepsReadIt) {
  // Picked by position, so a shape inserted earlier in the table changes what is tested here: the
  // plain text, one with AUTHORITY elements, one with commas and brackets inside names, and one
  // with repeated units and datums.
  const std::vector<std::string> bases = {kShapes[0], kShapes[2], kShapes[5], kShapes[15]};
  for (const std::string& base : bases) {
    // The bound is inclusive, so both the empty text and the whole one are read.
    for (std::size_t n = 0; n <= base.size(); ++n) expectSameReading(base.substr(0, n));
    for (std::size_t at = 0; at < base.size(); ++at)
      expectSameReading(base.substr(0, at) + base.substr(at + 1));
  }
}

}  // namespace
