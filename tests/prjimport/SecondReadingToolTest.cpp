// The second reading as users see it: the rewrite member of a JSON record, the lines under
// "not converted", the exit status, and the files --write-esri writes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ScratchFolder.h"
#include "ToolRun.h"

namespace {

namespace fs = std::filesystem;
using testsupport::jsonLines;
using testsupport::ScratchFolder;
using testsupport::ToolRun;

// EPSG:2913 as GDAL writes it: rejected as written for the AUTHORITY inside its GEOGCS.
const std::string kGdalOregon =
    "PROJCS[\"NAD83(HARN) / Oregon North (ft)\",\n"
    "    GEOGCS[\"NAD83(HARN)\",\n"
    "        DATUM[\"NAD83_High_Accuracy_Reference_Network\",\n"
    "            SPHEROID[\"GRS 1980\",6378137,298.257222101,\n"
    "                AUTHORITY[\"EPSG\",\"7019\"]],\n"
    "            AUTHORITY[\"EPSG\",\"6152\"]],\n"
    "        PRIMEM[\"Greenwich\",0,\n"
    "            AUTHORITY[\"EPSG\",\"8901\"]],\n"
    "        UNIT[\"degree\",0.0174532925199433,\n"
    "            AUTHORITY[\"EPSG\",\"9122\"]],\n"
    "        AUTHORITY[\"EPSG\",\"4152\"]],\n"
    "    PROJECTION[\"Lambert_Conformal_Conic_2SP\"],\n"
    "    PARAMETER[\"latitude_of_origin\",43.6666666666667],\n"
    "    PARAMETER[\"central_meridian\",-120.5],\n"
    "    PARAMETER[\"standard_parallel_1\",46],\n"
    "    PARAMETER[\"standard_parallel_2\",44.3333333333333],\n"
    "    PARAMETER[\"false_easting\",8202099.738],\n"
    "    PARAMETER[\"false_northing\",0],\n"
    "    UNIT[\"foot\",0.3048,\n"
    "        AUTHORITY[\"EPSG\",\"9002\"]],\n"
    "    AXIS[\"Easting\",EAST],\n"
    "    AXIS[\"Northing\",NORTH],\n"
    "    AUTHORITY[\"EPSG\",\"2913\"]]";

// EPSG:3857 as GDAL writes it: the PROJ string makes the ellipsoid a sphere.
const std::string kGdalPseudoMercator =
    "PROJCS[\"WGS 84 / Pseudo-Mercator\",GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\",SPHEROID[\"WGS 84\","
    "6378137,298.257223563]],PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433],"
    "AXIS[\"Latitude\",NORTH]],PROJECTION[\"Mercator_1SP\"],PARAMETER[\"central_meridian\",0],"
    "PARAMETER[\"scale_factor\",1],PARAMETER[\"false_easting\",0],PARAMETER[\"false_northing\",0],"
    "UNIT[\"metre\",1],EXTENSION[\"PROJ4\",\"+proj=merc +a=6378137 +b=6378137 +lat_ts=0 +lon_0=0 "
    "+x_0=0 +y_0=0 +k=1 +units=m +nadgrids=@null +wktext +no_defs\"]]";

// Already in ESRI's one-line form, so it converts as written. The tests use it as the counterpart
// that needs no rewrite and that --write-esri copies byte for byte.
const std::string kEsriWgs84 =
    "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],"
    "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";

// Binary mode keeps line ends as they are, so texts can be compared byte for byte. A file that
// cannot be opened gives an empty string rather than an error, so a caller that needs the file to
// exist must check that the result is not empty.
std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The top level of the record holds the converter's answer and "rewrite" holds the second
// reading's. The same input must give ok false above and ok true below, without either leaking
// into the other.
TEST(SecondReading, JsonKeepsTheTwoAnswersApart) {
  const ToolRun r = testsupport::runTool({"--json", "-"}, kGdalOregon);
  EXPECT_EQ(r.status, 1) << r.err;  // the converter's answer decides the exit status
  // at(0) throws when the tool printed no record, which fails the test with a message; operator[]
  // on an empty vector would be undefined.
  const nlohmann::json j = jsonLines(r.out).at(0);
  EXPECT_EQ(j["ok"], false);
  EXPECT_TRUE(j["crs"].is_null());
  EXPECT_TRUE(j.contains("failure"));
  // This has to be an ASSERT: the record is const, and operator[] on a const json object must not
  // be given a key that is absent.
  ASSERT_TRUE(j.contains("rewrite"));
  const nlohmann::json& rewrite = j["rewrite"];
  EXPECT_EQ(rewrite["ok"], true);
  EXPECT_EQ(rewrite["crs"]["authority"], "EPSG");
  EXPECT_EQ(rewrite["crs"]["code"], 2913);
  EXPECT_EQ(rewrite["crs"]["name"], "NAD83(HARN) / Oregon North (ft)");
  EXPECT_TRUE(rewrite["failure"].is_null());
  EXPECT_EQ(rewrite["changes"].at(0),
            nlohmann::json({{"line", 1},
                            {"column", 42},
                            {"change",
                             "white space between elements not written (ESRI's form is one "
                             "line)"}}));
  EXPECT_EQ(rewrite["changes"].at(6),
            nlohmann::json({{"line", 12},
                            {"column", 16},
                            {"change",
                             "PROJECTION \"Lambert_Conformal_Conic_2SP\" written as "
                             "\"Lambert_Conformal_Conic\""}}));
  // The conversion to std::string throws if "text" is null, so a missing rewrite cannot pass as an
  // empty one.
  const std::string text = rewrite["text"];
  EXPECT_EQ(text.rfind("PROJCS[\"NAD83(HARN) / Oregon North (ft)\",GEOGCS[", 0), 0u) << text;
  EXPECT_EQ(text.find("AUTHORITY"), std::string::npos);

  // A file that converts as written has no rewrite.
  const ToolRun esri = testsupport::runTool({"--json", "-"}, kEsriWgs84);
  EXPECT_EQ(esri.status, 0);
  EXPECT_FALSE(jsonLines(esri.out).at(0).contains("rewrite"));
}

// The AUTHORITY that closes PROJCS is a claim about the system, not part of its definition. The
// definition decides which system is found, and the claim is only compared with it.
TEST(SecondReading, TheFilesOwnClaimIsCheckedAgainstTheSystemFound) {
  const ToolRun agrees = testsupport::runTool({"--json", "-"}, kGdalOregon);
  EXPECT_EQ(jsonLines(agrees.out).at(0)["rewrite"]["claim"],
            nlohmann::json({{"code", "EPSG:2913"},
                            {"agrees", true},
                            {"text",
                             "the file names its system EPSG:2913 \"NAD83(HARN) / Oregon North "
                             "(ft)\", the system found"}}));
  // The same definition under the code of the system on the older datum: a warning.
  std::string wrongTag = kGdalOregon;
  // rfind picks the code at the end of the text, which is the AUTHORITY of PROJCS itself. Four
  // characters replace four, so nothing else in the text moves and only the claim differs from the
  // run above.
  wrongTag.replace(wrongTag.rfind("2913"), 4, "2269");
  const ToolRun differs = testsupport::runTool({"-"}, wrongTag);
  // The leading line break and the two spaces tie the match to the start of a summary line. The
  // label changes with the outcome: a claim that agrees stands under "claim", one that does not
  // under "warning".
  EXPECT_NE(differs.out.find("\n  warning         the file names its system EPSG:2269 \"NAD83 / "
                             "Oregon North (ft)\", but its definition is EPSG:2913"),
            std::string::npos)
      << differs.out;
  const ToolRun json = testsupport::runTool({"--json", "-"}, wrongTag);
  EXPECT_EQ(jsonLines(json.out).at(0)["rewrite"]["claim"]["agrees"], false);
  // The wrong tag does not pull the answer towards 2269; the system found is still the one that
  // the numbers define.
  EXPECT_EQ(jsonLines(json.out).at(0)["rewrite"]["crs"]["code"], 2913);
}

// What the keyword reader takes otherwise than the file writes it stands as a warning in the
// summary and in the rewrite's JSON; a reading that takes every value as written has none.
TEST(SecondReading, AKeywordFilesWarningsAreShown) {
  const std::string shifted =
      "Projection UTM\nZone 47\nDatum WGS84\nXshift 1000\nYshift 10000000\nParameters\n";
  const std::string warning =
      "4:1 Xshift 1000 is not the zone's own False_Easting: added to it, the system is not the "
      "UTM zone's";
  const ToolRun summary = testsupport::runTool({"-"}, shifted);
  EXPECT_NE(summary.out.find("\n  warning         " + warning + "\n"), std::string::npos)
      << summary.out;
  const nlohmann::json rewrite =
      jsonLines(testsupport::runTool({"--json", "-"}, shifted).out).at(0)["rewrite"];
  EXPECT_EQ(rewrite["warnings"], nlohmann::json::array({warning}));
  EXPECT_EQ(rewrite["ok"], true);

  const std::string plain =
      "Projection UTM\nZone 47\nDatum WGS84\nXshift 500000\nYshift 10000000\nParameters\n";
  const nlohmann::json asWritten =
      jsonLines(testsupport::runTool({"--json", "-"}, plain).out).at(0)["rewrite"];
  EXPECT_FALSE(asWritten.contains("warnings"));
  EXPECT_EQ(asWritten["crs"]["code"], 32747);
}

// A keyword file of 16 MB of Parameters lines gets one short record: the reading stops at
// its limit of lines and says so, and nothing of the lines past it is reported.
TEST(SecondReading, AHugeKeywordFileGetsAShortRecord) {
  std::string text = "Projection MERCATOR\nDatum WGS84\nParameters\n";
  while (text.size() < 16u << 20) text += "0\n";
  const ToolRun r = testsupport::runTool({"--json", "-"}, text);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_LT(r.out.size(), 4096u);
  const nlohmann::json rewrite = jsonLines(r.out).at(0)["rewrite"];
  EXPECT_EQ(rewrite["failure"]["reason"],
            "the text has more than 10000 lines, and a keyword file a few dozen");
  EXPECT_EQ(rewrite["failure"]["line"], 10001);
  EXPECT_TRUE(rewrite["changes"].empty());
}

// When the second reading fails too, "rewrite" is still present, with ok false, null for crs and
// text, and a failure of its own with a place and a reason.
TEST(SecondReading, JsonSaysWhyARewriteWasNotWritten) {
  const ToolRun r = testsupport::runTool({"--json", "-"}, kGdalPseudoMercator);
  EXPECT_EQ(r.status, 1);
  const nlohmann::json rewrite = jsonLines(r.out).at(0).at("rewrite");
  EXPECT_EQ(rewrite["ok"], false);
  EXPECT_TRUE(rewrite["crs"].is_null());
  EXPECT_TRUE(rewrite["text"].is_null());
  // The elements before EXTENSION take 351 columns of this one-line text, so column 352 is the
  // first letter of its keyword. Editing kGdalPseudoMercator ahead of that point moves the number.
  EXPECT_EQ(rewrite["failure"],
            nlohmann::json({{"line", 1},
                            {"column", 352},
                            {"reason",
                             "the EXTENSION \"PROJ4\" defines the system by a PROJ string, which "
                             "ESRI's form cannot carry"}}));
}

TEST(SecondReading, SummaryHeadlinesTheRewritesAnswerThenWhyAndTheChanges) {
  const ToolRun r = testsupport::runTool({"-"}, kGdalOregon);
  EXPECT_EQ(r.status, 1);
  const std::vector<std::string> lines = testsupport::linesOf(r.out);
  ASSERT_GE(lines.size(), 6u) << r.out;
  EXPECT_EQ(lines[0],
            "-: EPSG:2913 NAD83(HARN) / Oregon North (ft) \xE2\x80\x94 after rewriting into "
            "ESRI's form (11 changes)");
  EXPECT_EQ(
      lines[1].rfind("  as written      not converted at 5:17: the GEOGCS \"NAD83(HARN)\"", 0), 0u)
      << lines[1];
  EXPECT_EQ(lines[2], "  as ESRI WKT     EPSG:2913  NAD83(HARN) / Oregon North (ft)");
  EXPECT_EQ(lines[3].rfind("  area of use     USA - Oregon - SPCS - N", 0), 0u) << lines[3];
  EXPECT_EQ(lines[4],
            "  claim           the file names its system EPSG:2913 \"NAD83(HARN) / Oregon North "
            "(ft)\", the system found");
  EXPECT_EQ(lines[5],
            "  change          1:42 white space between elements not written (ESRI's form is "
            "one line)");
  EXPECT_EQ(lines.back(),
            "                  23:5 kept AUTHORITY[\"EPSG\",\"2913\"] aside as the file's claim");
}

TEST(SecondReading, SummaryShowsControlCharactersOfChangedNamesEscaped) {
  // A line break inside a quoted name is written out of it, and said with the break shown.
  const ToolRun r = testsupport::runTool(
      {"-"},
      "GEOGCS[\"GCS_Mine\",DATUM[\"D_Mine\",SPHEROID[\"My\n1900\",6378000.0,300.0]],"
      "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433],AXIS[\"Lat\",NORTH]]");
  // The expected text has a backslash and an n inside the name and a real line break at its end.
  // Printed raw, the name would split the change over two lines of the summary.
  EXPECT_NE(r.out.find("name \"My\\n1900\" written without its line break\n"), std::string::npos)
      << r.out;
}

// The three inputs cover the three outcomes: one is rewritten, one converts as it stands and one
// can be neither, so it gets no file. What is written is then fed back to the tool and must give
// the objects that the first run reported.
TEST(SecondReading, WriteEsriWritesFilesThatConvertToTheObjectsReported) {
  ScratchFolder scratch;
  const std::string gdal = scratch.write("in/gdal/oregon.prj", kGdalOregon);
  const std::string esri = scratch.write("in/esri.prj", kEsriWgs84);
  const std::string refused = scratch.write("in/webmerc.prj", kGdalPseudoMercator);
  const std::string out = scratch.path() + "/out";
  // The input is a folder, so the run also covers files found in it and in its subfolder; each of
  // the three gives a record.
  const ToolRun r = testsupport::runTool({"--json", "--write-esri", out, scratch.path() + "/in"});
  EXPECT_EQ(r.status, 1) << r.err;  // the rejected files are still not converted
  EXPECT_EQ(r.err.find("not written"), std::string::npos) << r.err;
  const std::vector<nlohmann::json> records = jsonLines(r.out);
  ASSERT_EQ(records.size(), 3u);

  // The same relative path under the folder: an absolute input loses its root.
  const auto target = [&](const std::string& input) {
    // relative_path drops the root, so /a/in/esri.prj goes to out/a/in/esri.prj. Without it,
    // operator/ would let the absolute right side replace the left one, and the target would be
    // the input itself.
    return fs::path(out) / fs::path(input).relative_path();
  };
  EXPECT_FALSE(fs::exists(target(refused)));
  EXPECT_EQ(readAll(target(esri)), kEsriWgs84);  // a file that converts is written as it is
  const std::string written = readAll(target(gdal));
  // An empty string here also means that the file was not written, and the comparisons below would
  // then say nothing useful.
  ASSERT_FALSE(written.empty());

  // Round trip: each file written converts as written to the very objects reported.
  for (const nlohmann::json& record : records) {
    // The input with no rewrite has no file to read back. The comparison relies on the tool
    // reporting the same path that the scratch folder returned.
    if (record["file"] == refused) continue;
    const std::string file = record["file"];
    SCOPED_TRACE(file);
    const ToolRun again = testsupport::runTool({"--json", target(file).string()});
    EXPECT_EQ(again.status, 0) << again.out;
    const nlohmann::json j = jsonLines(again.out).at(0);
    const bool asWritten = record["ok"];
    // The expected system comes from the answer that produced the file: the record's own crs for a
    // file copied as it was, the rewrite's crs for one that was rewritten.
    const nlohmann::json& crs = asWritten ? record["crs"] : record["rewrite"]["crs"];
    EXPECT_EQ(j["crs"], crs);
    EXPECT_FALSE(j.contains("rewrite"));
    // A rewritten file has its objects compared after the loop, because the record's top level
    // holds the answer for the rejected original.
    if (asWritten) {
      EXPECT_EQ(j["geographic"], record["geographic"]);
      EXPECT_EQ(j["projected"], record["projected"]);
    }
  }
  // The rewrite's objects are the ones the written file gives.
  const ToolRun rewritten = testsupport::runTool({"--json", "-"}, written);
  const ToolRun again = testsupport::runTool({"--json", target(gdal).string()});
  EXPECT_EQ(jsonLines(rewritten.out).at(0)["projected"], jsonLines(again.out).at(0)["projected"]);
  EXPECT_EQ(jsonLines(rewritten.out).at(0)["geographic"], jsonLines(again.out).at(0)["geographic"]);
}

// A pipe gives its bytes once: the file written is the bytes converted, not a second
// reading of the input. A tool that opened the pipe again would wait for a writer; after a
// while one gives it other bytes, so that such a tool fails here rather than hangs.
TEST(SecondReading, WriteEsriWritesTheBytesThatWereConverted) {
  ScratchFolder scratch;
  const std::string fifo = scratch.path() + "/in.prj";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::atomic<bool> done{false};
  std::thread writer([&] {
    const auto give = [](int fd, const std::string& text) {
      EXPECT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
      ::close(fd);
    };
    give(::open(fifo.c_str(), O_WRONLY), kEsriWgs84);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Opens only when the tool waits to read the pipe again.
    while (!done) {
      const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) return give(fd, "GEOGCS[\"a second reading\"]");
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  const std::string out = scratch.path() + "/out";
  const ToolRun r = testsupport::runTool({"--json", "--write-esri", out, fifo});
  done = true;
  writer.join();
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(readAll(fs::path(out) / fs::path(fifo).relative_path()), kEsriWgs84);
}

TEST(SecondReading, WriteEsriNeverWritesOverAnInputNorOutsideItsFolder) {
  ScratchFolder scratch;
  const std::string input = scratch.write("data/a.prj", kGdalOregon);
  const std::string outside = scratch.folder("outside");
  // The folder holds a link to a folder outside it, where the input's path would lead.
  const fs::path out = fs::path(scratch.path()) / "out";
  const fs::path linked = out / fs::path(scratch.path()).relative_path();
  fs::create_directories(linked.parent_path());
  fs::create_directory_symlink(outside, linked);

  const ToolRun r = testsupport::runTool({"--write-esri", out.string(), input});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("is a link, which could lead out of the folder"), std::string::npos)
      << r.err;
  EXPECT_TRUE(fs::is_empty(outside));

  // Written into the input's own folder, the file would replace the input.
  const fs::path root = fs::path(input).root_path();
  const ToolRun over = testsupport::runTool({"--write-esri", root.string(), input});
  EXPECT_EQ(over.status, 2);
  EXPECT_NE(over.err.find("is an input of this run; it is not written over"), std::string::npos)
      << over.err;
  EXPECT_EQ(readAll(input), kGdalOregon);

  // Standard input has no path to write under the folder.
  const ToolRun stdinRun = testsupport::runTool(
      {"--write-esri", (fs::path(scratch.path()) / "o2").string(), "-"}, kGdalOregon);
  EXPECT_EQ(stdinRun.status, 2);
  EXPECT_NE(stdinRun.err.find("standard input has no path"), std::string::npos) << stdinRun.err;
}

TEST(SecondReading, WriteEsriKeepsClimbingPathsInsideTheFolder) {
  ScratchFolder scratch;
  const std::string input = scratch.write("deep/er/a.prj", kGdalOregon);
  // The same file named through "..": written at its plain path under the folder.
  const std::string climbing = scratch.path() + "/deep/er/../er/../../deep/er/a.prj";
  const fs::path out = fs::path(scratch.path()) / "out";
  const ToolRun r = testsupport::runTool({"--write-esri", out.string(), climbing});
  // Status 1 comes from the rejected original alone; a refused write would have given 2.
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_TRUE(fs::exists(out / fs::path(input).relative_path()));
}

}  // namespace
