// ESRI strings of EPSG systems, as PROJ writes them, converted against the embedded
// catalogue: each must identify its EPSG code, in the forms users meet too.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Conversions.h"
#include "Fixtures.h"
#include "Printers.h"
#include "WktVariants.h"

namespace {

// One corpus line. When convertible is false the conversion itself must be refused, and the code
// serves only to name the sample in messages.
struct Sample {
  int32_t code;
  bool convertible;
  std::vector<int32_t> equivalents;  // catalogue codes of identical definition
  std::string wkt;
};

std::vector<int32_t> codesOf(const std::string& field) {
  std::vector<int32_t> codes;
  // A dash stands for no equivalents; std::stoi would throw on it.
  if (field == "-") return codes;
  std::istringstream list(field);
  std::string code;
  while (std::getline(list, code, ',')) codes.push_back(std::stoi(code));
  return codes;
}

// Lines of code, expected result, equivalent codes and WKT, as the generator writes them.
std::vector<Sample> corpus() {
  std::istringstream lines(testsupport::fixtureText("esri-corpus.tsv"));
  std::vector<Sample> samples;
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string code, expected, equivalents, wkt;
    std::getline(fields, code, '\t');
    std::getline(fields, expected, '\t');
    std::getline(fields, equivalents, '\t');
    // No delimiter here, so the WKT is the whole rest of the line.
    std::getline(fields, wkt);
    // Only the exact word "ok" marks a sample as convertible; anything else expects a refusal.
    samples.push_back({std::stoi(code), expected == "ok", codesOf(equivalents), wkt});
  }
  return samples;
}

// ASSERT_EQ in a helper returns from the helper alone, so the caller's loop goes on with the next
// sample.
void expectIdentified(const Sample& s, const std::string& text, const char* variant) {
  const auto r = testsupport::convertText(text);
  ASSERT_EQ(r.ok, s.convertible) << variant << " EPSG:" << s.code << "\n" << text;
  if (!s.convertible) return;
  const int32_t found = r.prj.getTavrixCode();
  // Catalogue entries of identical definition cannot be told apart by their WKT, so any of the
  // listed codes is as good as the sample's own.
  const bool same = found == s.code || std::find(s.equivalents.begin(), s.equivalents.end(),
                                                 found) != s.equivalents.end();
  EXPECT_TRUE(same) << variant << " EPSG:" << s.code << " identified as " << found;
}

// The tests below loop over the corpus and would pass on an empty one, or on one lacking a kind;
// this test rules that out.
TEST(Identification, CorpusHasEveryKind) {
  const std::vector<Sample> samples = corpus();
  std::size_t geographic = 0, projected = 0, refused = 0;
  for (const Sample& s : samples) {
    // Refused samples are counted first, whatever their root. rfind with position 0 looks at the
    // start alone, so the GEOGCS nested in a PROJCS does not count.
    if (!s.convertible)
      ++refused;
    else if (s.wkt.rfind("GEOGCS", 0) == 0)
      ++geographic;
    else
      ++projected;
  }
  EXPECT_GT(geographic, 0u);
  EXPECT_GT(projected, 0u);
  EXPECT_GT(refused, 0u);
}

TEST(Identification, EveryCorpusStringIdentifiesItsCode) {
  for (const Sample& s : corpus()) expectIdentified(s, s.wkt, "as written");
}

TEST(Identification, PrettyPrintedWithCrlfLineEnds) {
  for (const Sample& s : corpus()) expectIdentified(s, testsupport::prettyPrinted(s.wkt), "pretty");
}

TEST(Identification, ParametersInAnotherOrder) {
  for (const Sample& s : corpus())
    expectIdentified(s, testsupport::parametersReversed(s.wkt), "reordered");
}

// Ten digits turn the degree 0.0174532925199433 into 0.01745329252, about 5.7e-14 away, so
// matching must not demand equal numbers.
TEST(Identification, NumbersRoundedToTenSignificantDigits) {
  for (const Sample& s : corpus())
    expectIdentified(s, testsupport::numbersRounded(s.wkt, 10), "rounded");
}

// Tests the helpers themselves, since a variant that changed too much or nothing would mislead the
// tests above. The 1.5 inside the quoted name survives rounding, the nested UNIT stays put while
// A, B, C become C, B, A, and a line break comes before a child keyword but not before a plain
// number.
TEST(WktVariants, ChangeOnlyWhatTheyName) {
  const std::string wkt =
      "PROJCS[\"P_1.5\",GEOGCS[\"G\",UNIT[\"Degree\",0.0174532925199433]],"
      "PARAMETER[\"A\",1.0],PARAMETER[\"B\",2.0],PARAMETER[\"C\",33.333333333333336],UNIT[\"m\",1]"
      "]";
  EXPECT_EQ(testsupport::parametersReversed(wkt),
            "PROJCS[\"P_1.5\",GEOGCS[\"G\",UNIT[\"Degree\",0.0174532925199433]],"
            "PARAMETER[\"C\",33.333333333333336],PARAMETER[\"B\",2.0],PARAMETER[\"A\",1.0],UNIT["
            "\"m\",1]]");
  EXPECT_EQ(testsupport::numbersRounded(wkt, 10),
            "PROJCS[\"P_1.5\",GEOGCS[\"G\",UNIT[\"Degree\",0.01745329252]],"
            "PARAMETER[\"A\",1],PARAMETER[\"B\",2],PARAMETER[\"C\",33.33333333],UNIT[\"m\",1]]");
  EXPECT_EQ(testsupport::prettyPrinted("A[\"x\",B[\"y\",1],C[2]]"),
            "A[\"x\",\r\n    B[\"y\",1],\r\n    C[2]]\r\n");
}

}  // namespace

namespace {

TEST(ShippedExamples, ConvertToTheirSystems) {
  struct Case {
    const char* file;
    int32_t code;
    int32_t coorSysType;
  };
  // The code belongs to the whole system and coorSysType to the geographic one beneath it: UTM
  // zone 32N gives 32632 over 4326. The custom file converts although no code is found for it,
  // hence -1 and 999.
  const Case cases[] = {{"wgs84-utm-zone-32n.prj", 32632, 4326},
                        {"rgf93-lambert-93.prj", 2154, 4171},
                        {"pulkovo-1942-gk-zone-4.prj", 28404, 4284},
                        {"wgs84-geographic.prj", 4326, 4326},
                        {"custom-geographic.prj", -1, 999}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto r = testsupport::convertText(testsupport::exampleText(c.file));
    ASSERT_TRUE(r.ok) << c.file;
    EXPECT_EQ(r.prj.getTavrixCode(), c.code) << c.file;
    EXPECT_EQ(r.geo.getCoorSysType(), c.coorSysType) << c.file;
  }
  // The loop's ASSERT has already established that this file converts. Its spheroid name is
  // rebuilt with the "S " prefix, while the datum name keeps its underscores.
  const auto custom = testsupport::convertText(testsupport::exampleText("custom-geographic.prj"));
  EXPECT_EQ(custom.geo.getSpheroidName(), "S LunarReferenceSphere");
  EXPECT_EQ(custom.geo.getSpheroidType(), 999);
  EXPECT_EQ(custom.geo.getEquatorialRadius(), 1737400.0);
  EXPECT_EQ(custom.geo.getDatumName(), "D_Lunar_Survey_1969");
}

}  // namespace
