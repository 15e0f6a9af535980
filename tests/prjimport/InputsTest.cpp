// The tool's inputs as users give them: folders of files, shapefile sidecars, long runs;
// and JSON records that a script reads without the catalogue.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SampleWkt.h"
#include "ScratchFolder.h"
#include "ToolRun.h"
#include "WholeFile.h"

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
  for (int i = 0; i < 25; ++i) scratch.write("f" + std::to_string(100 + i) + ".prj", kGeographic);
  const ToolRun onTerminal = testsupport::runTool({"--json", scratch.path()}, "", true);
  EXPECT_EQ(onTerminal.status, 0);
  EXPECT_NE(onTerminal.err.find("25 of 25 files"), std::string::npos) << onTerminal.err;
  EXPECT_EQ(jsonLines(onTerminal.out).size(), 25u);  // standard output holds records only

  const ToolRun toFile = testsupport::runTool({"--json", scratch.path()});
  EXPECT_EQ(toFile.err,
            "prjimport: 25 files: 25 named (25 as written, 0 after rewriting, 0 the host cannot "
            "hold), 0 converted without a code, 0 neither converted nor named, 0 unreadable\n");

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

// Each record's file, and its error after ": " when it has one; the scratch folder's path
// is "@".
std::vector<std::string> filesAndErrorsOf(const ToolRun& run, const std::string& folder) {
  std::vector<std::string> files;
  for (const auto& record : jsonLines(run.out)) {
    std::string file = record["file"];
    if (file.rfind(folder, 0) == 0) file = "@" + file.substr(folder.size());
    if (record.contains("error")) file += ": " + record["error"].get<std::string>();
    files.push_back(file);
  }
  return files;
}

// Text with "@" for the folder's path.
std::string at(const std::string& text, const std::string& folder) {
  std::string out;
  for (const char c : text) out += c == '@' ? folder : std::string(1, c);
  return out;
}

// Text read from a terminal, whose line ends are "\r\n", with plain ones.
std::string withPlainLineEnds(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
  return out;
}

struct InputsCase {
  const char* what;
  std::vector<std::string> arguments;  // "@" stands for the scratch folder
  std::string input;                   // standard input
  int status;
  std::vector<std::string> files;  // as filesAndErrorsOf gives them
  std::string err;                 // standard error, exactly ("@" for the folder)
};

// A run finds a folder when its turn comes, by the open that reads a file, unless it needs
// every path before the first file (a terminal's progress line): both ways give the same
// records in the same order and the same messages. The tool runs without privileges, so
// that what may not be read cannot be.
TEST(PrjimportInputs, FoldersAreExpandedInTheirTurnAsWhenListedFirst) {
  ScratchFolder scratch;
  const std::string& d = scratch.path();
  std::filesystem::permissions(
      d, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
             std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
             std::filesystem::perms::others_exec);
  const std::string tool = testsupport::copyOfTool(d);
  scratch.write("a.prj", kGeographic);
  scratch.write("b.prj", kGeographic);
  scratch.write("many/y.prj", kGeographic);
  scratch.write("many/x.prj", kGeographic);
  scratch.write("many/notes.txt", "not a projection");
  scratch.folder("empty");
  scratch.write("roads.prj", kGeographic);
  scratch.write("maps.shp/c.prj", kGeographic);  // a folder with a sidecar's name
  std::filesystem::create_directory_symlink(d + "/many", d + "/link");
  scratch.write("locked/hidden.prj", kGeographic);
  chmod((d + "/locked").c_str(), 0);
  scratch.write("partly/ok.prj", kGeographic);
  scratch.write("partly/locked/hidden.prj", kGeographic);
  chmod((d + "/partly/locked").c_str(), 0);
  chmod(scratch.write("locked.prj", kGeographic).c_str(), 0);

  const std::string tally4 =
      "prjimport: 4 files: 4 named (4 as written, 0 after rewriting, 0 the host cannot hold), 0 "
      "converted without a code, 0 neither converted nor named, 0 unreadable\n";
  const std::string noPrj = "prjimport: @/empty: the folder holds no .prj file\n";
  const std::vector<InputsCase> cases = {
      {"a folder between files",
       {"--json", "@/a.prj", "@/many", "@/b.prj"},
       "",
       0,
       {"@/a.prj", "@/many/x.prj", "@/many/y.prj", "@/b.prj"},
       tally4},
      {"an empty folder between files",
       {"--json", "@/a.prj", "@/empty", "@/b.prj"},
       "",
       2,
       {"@/a.prj", "@/b.prj"},
       noPrj + "prjimport: 2 files: 2 named (2 as written, 0 after rewriting, 0 the host cannot "
               "hold), 0 converted without a code, 0 neither converted nor named, 0 unreadable\n"},
      {"a folder given twice",
       {"--json", "@/many", "@/many"},
       "",
       0,
       {"@/many/x.prj", "@/many/y.prj", "@/many/x.prj", "@/many/y.prj"},
       tally4},
      {"standard input between a file and a folder",
       {"--json", "@/a.prj", "-", "@/many"},
       kGeographic,
       0,
       {"@/a.prj", "-", "@/many/x.prj", "@/many/y.prj"},
       tally4},
      {"a sidecar between folders",
       {"--json", "@/many", "@/roads.shp", "@/empty"},
       "",
       2,
       {"@/many/x.prj", "@/many/y.prj", "@/roads.prj"},
       noPrj + "prjimport: 3 files: 3 named (3 as written, 0 after rewriting, 0 the host cannot "
               "hold), 0 converted without a code, 0 neither converted nor named, 0 unreadable\n"},
      {"a folder with a sidecar's name", {"--json", "@/maps.shp"}, "", 0, {"@/maps.shp/c.prj"}, ""},
      {"a link to a folder",
       {"--json", "@/link", "@/a.prj"},
       "",
       0,
       {"@/link/x.prj", "@/link/y.prj", "@/a.prj"},
       "prjimport: 3 files: 3 named (3 as written, 0 after rewriting, 0 the host cannot hold), 0 "
       "converted without a code, 0 neither converted nor named, 0 unreadable\n"},
      {"an unreadable folder",
       {"--json", "@/locked", "@/a.prj"},
       "",
       2,
       {"@/a.prj"},
       "prjimport: @/locked: cannot read the folder: Permission denied\n"},
      {"a folder with an unreadable folder inside",
       {"--json", "@/partly"},
       "",
       0,
       {"@/partly/ok.prj"},
       ""},
      {"paths that are not files",
       {"--json", "@/locked.prj", "@/none.prj", "@/a.prj/x"},
       "",
       2,
       {"@/locked.prj: cannot open: Permission denied",
        "@/none.prj: cannot open: No such file or directory",
        "@/a.prj/x: cannot open: Not a directory"},
       "prjimport: 3 files: 0 named (0 as written, 0 after rewriting, 0 the host cannot hold), 0 "
       "converted without a code, 0 neither converted nor named, 3 unreadable\n"},
  };
  for (const InputsCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> arguments;
    for (const std::string& a : c.arguments) arguments.push_back(at(a, d));
    for (const bool onTerminal : {false, true}) {
      SCOPED_TRACE(onTerminal ? "every path first" : "folders in their turn");
      const ToolRun r = testsupport::runToolUnprivileged(tool, arguments, c.input, onTerminal);
      EXPECT_EQ(r.status, c.status) << r.err;
      EXPECT_EQ(filesAndErrorsOf(r, d), c.files);
      EXPECT_EQ(withPlainLineEnds(r.err), at(c.err, d));
    }
  }
  // Open again, so that the scratch folder can be removed by any user.
  chmod((d + "/locked").c_str(), 0700);
  chmod((d + "/partly/locked").c_str(), 0700);
}

// With --write-esri every path is listed before the first file is read. A path listed as
// no folder that is one by its turn (here made by writing the first file) is an unreadable
// file, not a folder to expand: the run's files were fixed when it listed them.
TEST(PrjimportInputs, APathThatBecomesAFolderAfterTheListingIsNotExpanded) {
  ScratchFolder scratch;
  const std::string& d = scratch.path();
  const std::string first = scratch.write("in/a.prj", kGeographic);
  // Where the first file's ESRI form is written: its absolute path without the root.
  const std::string madeByTheRun = d + "/out/" + d.substr(1) + "/in";
  const ToolRun r =
      testsupport::runTool({"--json", "--write-esri", d + "/out", first, madeByTheRun});
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_EQ(filesAndErrorsOf(r, d),
            (std::vector<std::string>{
                "@/in/a.prj", "@/out/" + d.substr(1) + "/in: read failed: Is a directory"}));
  EXPECT_TRUE(std::filesystem::is_regular_file(madeByTheRun + "/a.prj"));
}

struct ReadCase {
  const char* what;
  std::string path;  // "@" stands for the scratch folder
  prjimport::FolderReading folders;
  bool folder;        // told a folder
  std::string error;  // "" for none
  std::string bytes;
};

// One WholeFile reads path after path, each in place of the one before: nothing of an
// earlier read (bytes, error, folder) shows through a later one.
TEST(PrjimportWholeFile, AFolderIsToldOnlyWhenAskedAndEachReadStandsAlone) {
  ScratchFolder scratch;
  const std::string big(100000, 'x');
  scratch.write("big.prj", big);
  scratch.write("small.prj", "GEOGCS[]");
  scratch.folder("folder");
  using prjimport::FolderReading;
  const ReadCase cases[] = {
      {"a large file", "@/big.prj", FolderReading::Tell, false, "", big},
      {"a folder asked to tell", "@/folder", FolderReading::Tell, true, "", ""},
      {"a small file", "@/small.prj", FolderReading::AsFile, false, "", "GEOGCS[]"},
      {"a folder read as a file", "@/folder", FolderReading::AsFile, false,
       "read failed: Is a directory", ""},
      {"a small file after an error", "@/small.prj", FolderReading::Tell, false, "", "GEOGCS[]"},
      {"a missing path", "@/none", FolderReading::Tell, false,
       "cannot open: No such file or directory", ""},
      {"a path through a file", "@/small.prj/x", FolderReading::Tell, false,
       "cannot open: Not a directory", ""},
      {"a folder through \".\", read as a file", "@/folder/.", FolderReading::AsFile, false,
       "read failed: Is a directory", ""},
  };
  prjimport::WholeFile whole;
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.what);
    prjimport::readWholeFile(whole, at(c.path, scratch.path()), prjimport::kDefaultMaxBytes,
                             c.folders);
    EXPECT_EQ(whole.folder, c.folder);
    EXPECT_EQ(whole.error.value_or(""), c.error);
    EXPECT_EQ(whole.bytes, c.bytes);
  }
  // A file over the limit, after one that fit.
  prjimport::readWholeFile(whole, scratch.path() + "/big.prj", 10, FolderReading::Tell);
  EXPECT_EQ(whole.error.value_or(""), prjimport::tooLargeError(10));
  EXPECT_EQ(whole.bytes, "");
}

}  // namespace
