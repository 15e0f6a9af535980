// The tool's inputs as users give them: folders of files, shapefile sidecars, long runs;
// and JSON records that a script reads without the catalogue.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "SampleWkt.h"
#include "ScratchFolder.h"
#include "ToolRun.h"

namespace {

using testsupport::jsonLines;
using testsupport::ScratchFolder;
using testsupport::ToolRun;

// The folder and sidecar tests lay out files in a ScratchFolder, run the tool on them and read the
// file field of its JSON records, which shows what files were chosen and in what order. Only the
// paths matter there, so one geographic text fills the .prj files. The remaining tests look at
// what standard error shows with and without a terminal, and at the parameters array of a record.
const std::string& kGeographic = testsupport::kWgs84Geogcs;

// Keeps the order of the records, so a comparison with the result checks the order of the files as
// well as the choice.
std::vector<std::string> filesOf(const ToolRun& run) {
  std::vector<std::string> files;
  for (const auto& record : jsonLines(run.out)) files.push_back(record["file"]);
  return files;
}

TEST(PrjimportInputs, FolderGivesEveryPrjFileBelowItSorted) {
  ScratchFolder scratch;
  scratch.write("b.prj", kGeographic);
  scratch.write("A.PRJ", kGeographic);
  scratch.write("sub/deeper/c.Prj", kGeographic);
  scratch.write("sub/a.prj", kGeographic);
  scratch.write("notes.txt", "not a projection");
  scratch.write("roads.shp", "binary");
  scratch.write("sub/prj", kGeographic);                 // no extension
  scratch.folder("folder.prj");                          // a folder, not a file
  mkfifo((scratch.path() + "/pipe.prj").c_str(), 0600);  // would block a reader

  const ToolRun r = testsupport::runTool({"--json", scratch.path()});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string& d = scratch.path();
  // The order is by byte value: A comes before b, b.prj before the folder sub, and sub/a.prj
  // before sub/deeper. The extension counts in any case, as A.PRJ and c.Prj show.
  EXPECT_EQ(filesOf(r), (std::vector<std::string>{d + "/A.PRJ", d + "/b.prj", d + "/sub/a.prj",
                                                  d + "/sub/deeper/c.Prj"}));
}

TEST(PrjimportInputs, FolderBesideFilesKeepsTheCommandLineOrder) {
  ScratchFolder scratch;
  const std::string single = scratch.write("single.prj", kGeographic);
  const std::string folder = scratch.folder("many");
  scratch.write("many/z.prj", kGeographic);
  const ToolRun r = testsupport::runTool({"--json", folder, single});
  // A folder is replaced by its files at its own place among the arguments, so z.prj comes before
  // single.prj.
  EXPECT_EQ(filesOf(r), (std::vector<std::string>{folder + "/z.prj", single}));
}

TEST(PrjimportInputs, SidecarMeansThePrjBesideIt) {
  ScratchFolder scratch;
  const std::string roads = scratch.write("roads.prj", kGeographic);
  scratch.write("roads.shp", "binary");
  const std::string rivers = scratch.write("RIVERS.PRJ", kGeographic);
  struct Case {
    std::string argument;
    std::string file;
  };
  // The case of the extension on either side does not matter: roads.DBF leads to roads.prj, and
  // RIVERS.cpg leads to RIVERS.PRJ.
  const Case cases[] = {
      {scratch.path() + "/roads.shp", roads},
      {scratch.path() + "/roads.DBF", roads},  // the sidecar itself need not exist
      {scratch.path() + "/roads.shx", roads},
      {scratch.path() + "/RIVERS.cpg", rivers},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    const ToolRun r = testsupport::runTool({"--json", c.argument});
    EXPECT_EQ(r.status, 0) << r.err;
    // The record names the .prj that was read, not the argument given.
    EXPECT_EQ(filesOf(r), std::vector<std::string>{c.file});
  }
}

TEST(PrjimportInputs, MissingSidecarIsAnUnreadableFile) {
  ScratchFolder scratch;
  const std::string lakes = scratch.write("lakes.shp", "binary");
  const ToolRun r = testsupport::runTool({lakes});
  // lakes.shp exists, but what counts is the .prj it stands for, so the status is the one for a
  // file that cannot be read.
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "prjimport: " + lakes + ": no lakes.prj beside it\n");
}

TEST(PrjimportInputs, ProgressOnlyWhenStandardErrorIsATerminal) {
  ScratchFolder scratch;
  // Counting from 100 gives names of equal length, f100.prj to f124.prj.
  for (int i = 0; i < 25; ++i) scratch.write("f" + std::to_string(100 + i) + ".prj", kGeographic);
  const ToolRun onTerminal = testsupport::runTool({"--json", scratch.path()}, "", true);
  EXPECT_EQ(onTerminal.status, 0);
  EXPECT_NE(onTerminal.err.find("25 of 25 files"), std::string::npos) << onTerminal.err;
  EXPECT_EQ(jsonLines(onTerminal.out).size(), 25u);  // standard output holds records only

  const ToolRun toFile = testsupport::runTool({"--json", scratch.path()});
  EXPECT_EQ(toFile.err,
            "prjimport: 25 files: 25 converted (25 with a code), 0 not converted, 0 unreadable\n");

  // A short run shows none, even on a terminal.
  const ToolRun shortRun = testsupport::runTool({"--json", scratch.path() + "/f100.prj"}, "", true);
  EXPECT_EQ(shortRun.err, "");
}

TEST(PrjimportJson, ParametersCarryTheirNames) {
  const ToolRun r = testsupport::runTool({"--json", "-"}, testsupport::kWgs84Utm32);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto parameters = jsonLines(r.out).at(0)["projected"]["parameters"];
  ASSERT_TRUE(parameters.is_array());
  ASSERT_GE(parameters.size(), 5u);
  EXPECT_EQ(parameters[0]["name"], "False_Easting");
  EXPECT_EQ(parameters[0]["value"], 500000.0);
  // Scale_Factor is looked for by name, as its position is not fixed here; the flag makes the test
  // fail if the loop never meets it.
  bool scaleFound = false;
  for (const auto& p : parameters) {
    if (p["name"] == "Scale_Factor") {
      EXPECT_EQ(p["value"], 0.9996);
      scaleFound = true;
    }
  }
  EXPECT_TRUE(scaleFound);

  // A geographic file has no parameters.
  const ToolRun g = testsupport::runTool({"--json", "-"}, kGeographic);
  // An empty array, not null, so a script can loop over it without a check.
  EXPECT_EQ(jsonLines(g.out).at(0)["projected"]["parameters"], nlohmann::json::array());
}

}  // namespace
