// ESRI strings of EPSG systems, as PROJ writes them, converted against the embedded
// catalogue: each must identify its EPSG code, in the forms users meet too.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Conversions.h"
#include "Fixtures.h"
#include "Printers.h"
#include "WktVariants.h"
#include "host/PrjBase.h"

namespace {

struct Sample {
  int32_t code;
  bool convertible;
  std::string wkt;
};

std::vector<Sample> corpus() {
  std::istringstream lines(testsupport::fixtureText("esri-corpus.tsv"));
  std::vector<Sample> samples;
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t a = line.find('\t');
    const std::size_t b = line.find('\t', a + 1);
    samples.push_back(
        {std::stoi(line.substr(0, a)), line.substr(a + 1, b - a - 1) == "ok", line.substr(b + 1)});
  }
  return samples;
}

bool agree(double a, double b) {
  return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// Two geographic records define the same system when datum, prime meridian and unit agree.
bool sameGeographic(int32_t a, int32_t b) {
  const PrjBase& catalogue = PrjBase::getInstance();
  const tagGeoCoorSysTable* x = catalogue.getGeoCoorSysByCode(a);
  const tagGeoCoorSysTable* y = catalogue.getGeoCoorSysByCode(b);
  return x && y && x->datumCode == y->datumCode && agree(x->primeMeridian, y->primeMeridian) &&
         agree(x->unitAngle, y->unitAngle);
}

const tagPrjCoorSysTable* projectedRecord(int32_t code) {
  for (const tagPrjCoorSysTable& r : PrjBase::getInstance().GetPrjCoorSysTable())
    if (r.code == code) return &r;
  return nullptr;
}

// Two projected records define the same system when everything the converter reads agrees.
bool sameProjected(int32_t a, int32_t b) {
  const tagPrjCoorSysTable* x = projectedRecord(a);
  const tagPrjCoorSysTable* y = projectedRecord(b);
  if (!x || !y || !sameGeographic(x->geoCoorSysCode, y->geoCoorSysCode) ||
      x->projectionType != y->projectionType || !agree(x->unit, y->unit))
    return false;
  for (int i = 0; i < x->parameterCount; ++i)
    if (!agree(x->parameter[i], y->parameter[i])) return false;
  return true;
}

void expectIdentified(const Sample& s, const std::string& text, const char* variant) {
  const auto r = testsupport::convertText(text);
  ASSERT_EQ(r.ok, s.convertible) << variant << " EPSG:" << s.code << "\n" << text;
  if (!s.convertible) return;
  const int32_t found = r.prj.getTavrixCode();
  const bool projected = text.rfind("PROJCS", 0) == 0;
  const bool same =
      found == s.code || (projected ? sameProjected(found, s.code) : sameGeographic(found, s.code));
  EXPECT_TRUE(same) << variant << " EPSG:" << s.code << " identified as " << found;
}

TEST(Identification, CorpusHasEveryKind) {
  const std::vector<Sample> samples = corpus();
  std::size_t geographic = 0, projected = 0, refused = 0;
  for (const Sample& s : samples) {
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

TEST(Identification, NumbersRoundedToTenSignificantDigits) {
  for (const Sample& s : corpus())
    expectIdentified(s, testsupport::numbersRounded(s.wkt, 10), "rounded");
}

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
  const auto custom = testsupport::convertText(testsupport::exampleText("custom-geographic.prj"));
  EXPECT_EQ(custom.geo.getSpheroidName(), "S LunarReferenceSphere");
  EXPECT_EQ(custom.geo.getSpheroidType(), 999);
  EXPECT_EQ(custom.geo.getEquatorialRadius(), 1737400.0);
  EXPECT_EQ(custom.geo.getDatumName(), "D_Lunar_Survey_1969");
}

}  // namespace
