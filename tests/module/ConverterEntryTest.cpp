/*
 * Runs whole conversions through ArcPrjConvertor and checks what comes back for good, odd and
 * broken input: the result flag, the stored codes and names, and the reset of both objects after a
 * failure. Most tests hand a text to convertText or reportText; where the file itself has to
 * misbehave, a CStdioFile subclass overrides ReadString and goes straight to LoadArcPrj. The
 * fixture puts the test catalogue in place before a test body runs. answerOf flattens a conversion
 * into one string, so that readings sharing a thread can be compared with readings made on fresh
 * threads.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "ArcPrjConvertor.h"
#include "Conversions.h"
#include "Printers.h"
#include "ResetState.h"
#include "SampleWkt.h"
#include "ScopedCatalogue.h"
#include "TextFile.h"

namespace {

using testsupport::convertText;
using testsupport::isReset;
using testsupport::ScopedCatalogue;

const std::string& kGeogcs = testsupport::kWgs84Geogcs;
const std::string& kUtm32 = testsupport::kWgs84Utm32;

class ConverterEntry : public ::testing::Test {
 protected:
  ScopedCatalogue catalogue_{ScopedCatalogue::testCatalogueText()};
};

TEST_F(ConverterEntry, AnswersItsCapabilities) {
  ArcPrjConvertor convertor;
  BasePrjConvertor& base = convertor;
  EXPECT_TRUE(base.ConvertToTAVRIX());
  EXPECT_FALSE(base.ConvertFromTAVRIX());
}

// Both root keywords have six letters, so substr(6) keeps the text from the bracket on, and
// "geogcs" + kGeogcs.substr(6) differs from the good text in letter case alone.
TEST_F(ConverterEntry, RootHandling) {
  struct Case {
    const char* what;
    std::string text;
    bool ok;
  };
  // The line between good and bad is narrow: leading spaces pass where a tab or a byte-order mark
  // fails, and a space between keyword and bracket fails. What follows the root's closing bracket
  // has no say in the result, so even unbalanced brackets and quotes there still give true.
  const Case cases[] = {
      {"empty file", "", false},
      {"one empty line", "\n", false},
      {"unknown root", "VERTCS[\"NAVD_1988\",VDATUM[\"x\"]]", false},
      {"no bracket at all", "GEOGCS", false},
      {"byte-order mark before the root", "\xEF\xBB\xBF" + kGeogcs, false},
      {"tab before the root", "\t" + kGeogcs, false},
      {"space before the bracket", "GEOGCS [\"GCS_WGS_1984\"]", false},
      {"spaces before the root", "   " + kGeogcs, true},
      {"lower case root", "geogcs" + kGeogcs.substr(6), true},
      {"mixed case PROJCS root", "ProjCS" + kUtm32.substr(6), true},
      {"text after the root", kGeogcs + "GARBAGE[[[,\"", true},
      {"a second definition after the root", kUtm32 + "\n" + kGeogcs, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto r = convertText(c.text);
    EXPECT_EQ(r.ok, c.ok) << c.what;
    if (!r.ok) {
      EXPECT_TRUE(isReset(r.geo)) << c.what;
      EXPECT_TRUE(isReset(r.prj)) << c.what;
    }
  }
}

// A GEOGCS root gives prj the code 4326, the same number geo answers as its type, while the
// projection part stays blank: an empty name, type -1 and no parameters.
TEST_F(ConverterEntry, GeogcsRootStoresTheCodeOnTheProjectedObjectOnly) {
  const auto r = convertText(kGeogcs);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.prj.getTavrixCode(), 4326);
  EXPECT_EQ(r.geo.getCoorSysType(), 4326);
  EXPECT_EQ(r.prj.getProjectionName(), "");
  EXPECT_EQ(r.prj.getProjectionType(), -1);
  EXPECT_TRUE(r.prj.getParameters().empty());
}

// The head being replaced, PROJCS["WGS_1984_UTM_Zone_32N", has 8 + 21 + 2 = 31 characters, so
// substr(31) resumes just after its comma and the break inside the name is the one change. Joining
// with a space would give another name.
TEST_F(ConverterEntry, LinesAreJoinedWithNothingBetween) {
  // A name broken across two lines is whole again; CRLF ends go with text-mode reading.
  const std::string broken = "PROJCS[\"WGS_1984_UTM_\r\nZone_32N\"," + kUtm32.substr(31);
  const auto r = convertText(broken);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.prj.getProjectionName(), "WGS_1984_UTM_Zone_32N");
  EXPECT_EQ(r.prj.getTavrixCode(), 32632);
}

TEST_F(ConverterEntry, FailingProjcsBodyResetsTheNameItStored) {
  const auto r = convertText("PROJCS[\"Named\",AUTHORITY[\"EPSG\",\"1\"]]");
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(isReset(r.prj));
  EXPECT_TRUE(isReset(r.geo));
}

// The same two objects take both files. A GEOGCS text has no parameters to write over those of the
// UTM file, so the empty list shows that the second call clears earlier state itself.
TEST_F(ConverterEntry, CallsAreIndependent) {
  testsupport::TextFile first(kUtm32);
  testsupport::TextFile second(kGeogcs);
  GeoCoorSys geo;
  PrjCoorSys prj;
  ASSERT_TRUE(ArcPrjConvertor::LoadArcPrj(geo, prj, first.file()));
  ASSERT_TRUE(ArcPrjConvertor::LoadArcPrj(geo, prj, second.file()));
  EXPECT_TRUE(prj.getParameters().empty());
  EXPECT_EQ(prj.getTavrixCode(), 4326);
}

// Everything a reporting conversion gives, as one text to compare.
std::string answerOf(const testsupport::Reported& r) {
  // std::to_string writes a double with six decimals, so this text suits comparing two readings of
  // one file, not checking a value's last digits.
  std::string answer = std::string(r.ok ? "ok" : "false") + " code " +
                       std::to_string(r.prj.getTavrixCode()) + " type " +
                       std::to_string(r.prj.getProjectionType()) + " geo \"" +
                       std::string(r.geo.getGeoCoorSysName().View()) + "\" parameters";
  for (const double p : r.prj.getParameters()) answer += " " + std::to_string(p);
  if (r.report.failure)
    answer += " failed at " + std::to_string(r.report.failure->line) + ":" +
              std::to_string(r.report.failure->column) + " " + r.report.failure->reason;
  for (const std::string& note : r.report.notes) answer += " note " + note;
  // A number that is absent prints as -1, so its absence still shows in the comparison.
  if (const auto& written = r.report.wholeSystemValues)
    answer += " written " + std::to_string(written->semiMajorAxis.value_or(-1)) + " " +
              std::to_string(written->unitAngle.value_or(-1));
  return answer;
}

// Texts that a reading works in are kept from one file to the next on a thread: each answer
// is the one a thread that read nothing before gives, whatever came before it, longer or
// shorter, of more lines or fewer, converted or rejected.
TEST_F(ConverterEntry, EachFileIsReadAsIfItWereTheThreadsFirst) {
  const std::string longName(100000, 'n');
  // The order matters: the 100000-character names stand between short texts, rejected texts come
  // before good ones, and kUtm32 and kGeogcs recur so that one text is read after different
  // predecessors.
  const std::vector<std::string> texts = {
      kUtm32,
      "GEOGCS[\"" + longName + "\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0," +
          "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]",
      kGeogcs,
      "PROJCS[\"P\",\n" + kGeogcs + ",\nPROJECTION[\"Transverse_Mercator\"],\nUNIT[\"Meter\",x]]",
      "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0]]",
      kGeogcs + "VERTCS[\"v\"]",
      kUtm32,
      "PROJCS[\"" + longName + "\"," + kGeogcs + ",PARAMETER[\"a\",nan]]",
      "",
      kGeogcs,
  };
  std::vector<std::string> alone;
  // Joining before the next thread starts keeps the push_back calls from overlapping and in order,
  // so alone[i] belongs to texts[i].
  for (const std::string& text : texts)
    std::thread([&] { alone.push_back(answerOf(testsupport::reportText(text))); }).join();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    // This loop stays on the test's own thread, so text i is read after all those before it.
    EXPECT_EQ(answerOf(testsupport::reportText(texts[i])), alone[i]);
    // The plain call reads in the same texts.
    EXPECT_EQ(convertText(texts[i]).ok, alone[i].rfind("ok", 0) == 0);
  }
}

// A file whose reading starts another reading before it hands out its first line: each has
// its own texts, and both answer as they do read apart.
class FileReadingAnother : public CStdioFile {
 public:
  // text must outlive the file.
  FileReadingAnother(const std::string& text, std::string inner)
      : CStdioFile(std::string_view(text), "outer"), inner_(std::move(inner)) {}
  BOOL ReadString(CString& line) override {
    // The inner conversion runs to its end inside the outer one's first request for a line. Once
    // innerAnswer_ is set, later calls just read on.
    if (!innerAnswer_) innerAnswer_ = answerOf(testsupport::reportText(inner_));
    return CStdioFile::ReadString(line);
  }
  std::optional<std::string> innerAnswer_;

 private:
  std::string inner_;
};

TEST_F(ConverterEntry, AReadingInsideAReadingHasTextsOfItsOwn) {
  const std::string outer = kUtm32 + "\n";
  const std::string inner = "PROJCS[\"In\",\n" + kGeogcs + ",UNIT[\"Meter\",0]]";
  FileReadingAnother file(outer, inner);
  testsupport::Reported r{false, GeoCoorSys(), PrjCoorSys(), PrjReadReport()};
  r.ok = ArcPrjConvertor::LoadArcPrj(r.geo, r.prj, file, r.report);
  EXPECT_EQ(answerOf(r), answerOf(testsupport::reportText(outer)));
  ASSERT_TRUE(file.innerAnswer_.has_value());
  EXPECT_EQ(*file.innerAnswer_, answerOf(testsupport::reportText(inner)));
}

// A text file that fails after handing out some lines.
class FailingFile : public CStdioFile {
 public:
  explicit FailingFile(int goodLines) : goodLines_(goodLines) {}
  BOOL ReadString(CString& line) override {
    // The count drops with each call: from 1, the first call hands out a line and the second finds
    // 0 and throws; from 0, the first call throws.
    if (goodLines_-- <= 0) throw CFileException("failing", "read failed: I/O error");
    line = "PROJCS[\"x\",";
    return TRUE;
  }

 private:
  int goodLines_;
};

TEST_F(ConverterEntry, ReadFailureResetsBothObjectsAndGoesOn) {
  // The counts put the fault before any line, after one and after three. The names set to "before"
  // make the reset visible, since new objects could look reset even if the call touched neither.
  for (int goodLines : {0, 1, 3}) {
    FailingFile file(goodLines);
    GeoCoorSys geo;
    PrjCoorSys prj;
    geo.putGeoCoorSysName("before");
    prj.putProjectionName("before");
    EXPECT_THROW(ArcPrjConvertor::LoadArcPrj(geo, prj, file), CFileException) << goodLines;
    EXPECT_TRUE(isReset(geo));
    EXPECT_TRUE(isReset(prj));
  }
}

}  // namespace
