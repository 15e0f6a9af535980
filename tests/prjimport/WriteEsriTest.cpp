// How --write-esri writes its files, through the tool: never over an input (known by device
// and inode), never through a link, never twice at one path in a run, and each file whole
// or not at all.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SampleWkt.h"
#include "ScratchFolder.h"
#include "ToolRun.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ScratchFolder;
using testsupport::ToolRun;

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Where --write-esri DIR writes an input named by its absolute path.
fs::path targetOf(const fs::path& out, const std::string& input) {
  return out / fs::path(input).relative_path();
}

// The files below folder that the tool made to rename into place and left behind.
std::vector<std::string> leftTemporaries(const fs::path& folder) {
  std::vector<std::string> left;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error))
    if (it->path().filename().string().rfind(".prjimport-", 0) == 0)
      left.push_back(it->path().string());
  return left;
}

// The working folder changed for a test's lifetime: inputs named relative to it.
class WorkingFolder {
 public:
  explicit WorkingFolder(const fs::path& folder) : before_(fs::current_path()) {
    fs::current_path(folder);
  }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;
  ~WorkingFolder() { fs::current_path(before_); }

 private:
  fs::path before_;
};

// What is written for each input: a file that converts as written, byte for byte; a rewrite
// identified as a catalogue system with its own code, that system as --esri-wkt writes it; a
// rewrite whose values differ from the system it is identified as, the rewrite itself.
TEST(WriteEsri, WritesTheSystemAsEsriWritesItOrTheFileAsItIs) {
  struct Case {
    const char* what;
    std::string text;
    const char* system;  // whose --esri-wkt text is written; nullptr: the bytes as read
    const char* within;  // with neither: a text the written file holds
  };
  const Case cases[] = {
      {"ESRI's own WGS 84 file converts as written", testsupport::kWgs84Geogcs + "\n", nullptr,
       nullptr},
      {"bare names convert as written, without a code",
       R"wkt(GEOGCS[GCS_WGS_1984,DATUM[D_WGS_1984,SPHEROID[WGS_1984,6378137.0,298.257223563]],PRIMEM[Greenwich,0.0],UNIT[Degree,0.0174532925199433]])wkt",
       nullptr, nullptr},
      {"GDAL's WGS 84, with AUTHORITY and AXIS",
       R"wkt(GEOGCS["WGS 84",DATUM["WGS_1984",SPHEROID["WGS 84",6378137,298.257223563,AUTHORITY["EPSG","7030"]],AUTHORITY["EPSG","6326"]],PRIMEM["Greenwich",0],UNIT["degree",0.0174532925199433],AXIS["Latitude",NORTH],AXIS["Longitude",EAST],AUTHORITY["EPSG","4326"]])wkt",
       "EPSG:4326", nullptr},
      {"MapInfo's names with their codes",
       R"wkt(GEOGCS [ "WGS 84", DATUM ["World Geodetic System 1984 (EPSG ID 6326)", SPHEROID ["WGS 84 (EPSG ID 7030)", 6378137.0, 298.257223563]], PRIMEM [ "Greenwich", 0.000000 ], UNIT ["Decimal Degree", 0.01745329251994328]])wkt",
       "EPSG:4326", nullptr},
      {"a system of no catalogue code keeps the rewrite, its values as the file writes them",
       R"wkt(PROJCS["NAD83 / UTM zone 17N",GEOGCS["NAD83",DATUM["North_American_Datum_1983",SPHEROID["GRS 1980",6378137,298.257222101]],PRIMEM["Greenwich",0],UNIT["degree",0.0174532925199433]],PROJECTION["Transverse_Mercator"],PARAMETER["latitude_of_origin",0],PARAMETER["central_meridian",-81],PARAMETER["scale_factor",0.9996],PARAMETER["false_easting",500100],PARAMETER["false_northing",0],UNIT["metre",1],AXIS["Easting",EAST],AXIS["Northing",NORTH]])wkt",
       nullptr, "PARAMETER[\"false_easting\",500100]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder scratch;
    const std::string input = scratch.write("in/a.prj", c.text);
    const fs::path out = fs::path(scratch.path()) / "out";
    testsupport::runTool({"--write-esri", out.string(), input});
    const std::string written = readAll(out / fs::path(input).relative_path());
    if (c.system != nullptr) {
      const ToolRun wkt = testsupport::runTool({"--esri-wkt", c.system});
      EXPECT_EQ(written + "\n", wkt.out);
    } else if (c.within != nullptr) {
      EXPECT_NE(written.find(c.within), std::string::npos) << written;
    } else {
      EXPECT_EQ(written, c.text);
    }
  }
}

TEST(WriteEsri, AHardLinkToAnInputIsTheInputAndIsNotWrittenOver) {
  ScratchFolder scratch;
  // A GDAL file: its rewrite drops AUTHORITY and AXIS, so a write over it would lose them.
  const std::string gdal =
      scratch.write("in/gdal.prj",
                    "GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\",SPHEROID[\"WGS "
                    "84\",6378137,298.257223563,AUTHORITY[\"EPSG\",\"7030\"]],"
                    "AUTHORITY[\"EPSG\",\"6326\"]],PRIMEM[\"Greenwich\",0],UNIT[\"degree\","
                    "0.0174532925199433],AXIS[\"Latitude\",NORTH],AXIS[\"Longitude\",EAST],"
                    "AUTHORITY[\"EPSG\",\"4326\"]]");
  const std::string before = readAll(gdal);
  const fs::path out = fs::path(scratch.path()) / "out";
  const fs::path target = targetOf(out, gdal);
  fs::create_directories(target.parent_path());
  fs::create_hard_link(gdal, target);

  const ToolRun r = testsupport::runTool({"--format", "tsv", "--write-esri", out.string(), gdal});
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_NE(r.err.find(target.string() + " is an input of this run; it is not written over"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(readAll(gdal), before);
  EXPECT_EQ(testsupport::linesOf(r.out).size(), 2u) << r.out;  // the record is still written
  EXPECT_TRUE(leftTemporaries(out).empty());
}

// A link where a folder or the file of a target goes, whether it leads out of the folder or
// back to an input, is never written through: nothing outside changes.
TEST(WriteEsri, NothingIsWrittenThroughALink) {
  struct Case {
    const char* what;
    bool atFolder;        // the link stands for the target's folder, else for its file
    const char* message;  // what the error says
  };
  const Case cases[] = {
      {"a folder", true, "is a link, which could lead out of the folder"},
      {"the file", false, "is a link; it is not written through"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder scratch;
    const std::string input = scratch.write("in/sub/a.prj", testsupport::kWgs84Geogcs);
    const std::string kept = scratch.write("outside/a.prj", "kept");
    const fs::path out = fs::path(scratch.path()) / "out";
    const fs::path target = targetOf(out, input);
    fs::create_directories(target.parent_path().parent_path());
    if (c.atFolder) {
      fs::create_directory_symlink(fs::path(scratch.path()) / "outside", target.parent_path());
    } else {
      fs::create_directories(target.parent_path());
      fs::create_symlink(kept, target);
    }
    const ToolRun r = testsupport::runTool({"--write-esri", out.string(), input});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(readAll(kept), "kept");
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(scratch.path()) / "outside"),
                            fs::directory_iterator()),
              1);
    EXPECT_TRUE(fs::is_symlink(c.atFolder ? target.parent_path() : target));
  }
}

// a/x.prj named from the working folder and /a/x.prj go to one path under the folder: the
// first is written, the second is said and not written over it.
TEST(WriteEsri, TwoInputsOfOnePathUnderTheFolderWriteOnlyTheFirst) {
  ScratchFolder scratch;
  const fs::path scratchPath = scratch.path();
  const std::string absolute = scratch.write("x.prj", testsupport::kWgs84Utm32);
  // Relative to the working folder "work", the same path as the absolute one without its
  // root: another file, of another system.
  const std::string relative = fs::path(absolute).relative_path().string();
  scratch.write("work/" + relative, testsupport::kWgs84Geogcs);
  const fs::path out = scratchPath / "out";
  ToolRun r;
  {
    const WorkingFolder work(scratchPath / "work");
    r = testsupport::runTool({"--write-esri", out.string(), relative, absolute});
  }
  EXPECT_EQ(r.status, 2) << r.err;
  const fs::path target = targetOf(out, absolute);
  EXPECT_NE(r.err.find("prjimport: " + absolute + ": not written: the path " + target.string() +
                       " was written for " + relative + " in this run; it is not written over"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(readAll(target), testsupport::kWgs84Geogcs);
}

// A write that fails midway (here a file size limit, as a full disk fails it) leaves the
// earlier file whole and no part of the new one; the error names the file and the reason.
TEST(WriteEsri, AFailedWriteLeavesTheOldFileOrNone) {
  ScratchFolder scratch;
  const std::string a = scratch.write("in/a.prj", testsupport::kWgs84Geogcs);
  const fs::path out = fs::path(scratch.path()) / "out";
  ASSERT_EQ(testsupport::runTool({"--write-esri", out.string(), a}).status, 0);
  ASSERT_EQ(readAll(targetOf(out, a)), testsupport::kWgs84Geogcs);

  // Copied byte for byte, these files are larger than the limit; the tool's own output is
  // not.
  const std::string large = testsupport::kWgs84Utm32 + std::string(8000, ' ');
  scratch.write("in/a.prj", large);
  const std::string b = scratch.write("in/b.prj", large);
  const ToolRun r = testsupport::runToolWithFileSizeLimit(
      {"--format", "tsv", "--write-esri", out.string(), a, b}, 4096);
  EXPECT_EQ(r.status, 2) << r.err;
  for (const std::string& input : {a, b})
    EXPECT_NE(r.err.find("prjimport: " + input + ": not written: cannot write " +
                         targetOf(out, input).string() + ": " + std::strerror(EFBIG) + "\n"),
              std::string::npos)
        << r.err;
  EXPECT_EQ(readAll(targetOf(out, a)), testsupport::kWgs84Geogcs);
  EXPECT_FALSE(fs::exists(targetOf(out, b)));
  EXPECT_TRUE(leftTemporaries(out).empty());

  // Without the limit, the new file replaces the old one whole.
  ASSERT_EQ(testsupport::runTool({"--write-esri", out.string(), a, b}).status, 0);
  EXPECT_EQ(readAll(targetOf(out, a)), large);
  EXPECT_EQ(readAll(targetOf(out, b)), large);
}

// The same on a file system that fills up: 16 KiB of tmpfs holds a few files, and every
// file there afterwards is some run's whole file. Mounting needs privileges.
TEST(WriteEsri, AFullFileSystemLeavesEveryFileWhole) {
  ScratchFolder scratch;
  const fs::path out = scratch.folder("out");
  if (mount("tmpfs", out.c_str(), "tmpfs", 0, "size=16k") != 0)
    GTEST_SKIP() << "mounting a tmpfs is not permitted here: " << std::strerror(errno);
  std::vector<std::string> names;
  std::vector<std::string> inputs;
  for (int i = 0; i < 60; ++i) {
    names.push_back("in/" + std::to_string(100 + i) + ".prj");
    inputs.push_back(scratch.write(names.back(), testsupport::kWgs84Geogcs));
  }
  std::vector<std::string> first(inputs.begin(), inputs.begin() + 2);
  first.insert(first.begin(), {"--write-esri", out.string()});
  const ToolRun early = testsupport::runTool(first);
  const std::string larger = testsupport::kWgs84Utm32 + std::string(3000, ' ');
  for (const std::string& name : names) scratch.write(name, larger);
  std::vector<std::string> all(inputs);
  all.insert(all.begin(), {"--write-esri", out.string()});
  const ToolRun full = testsupport::runTool(all);

  std::size_t whole = 0;
  for (const std::string& input : inputs) {
    const fs::path target = targetOf(out, input);
    if (!fs::exists(target)) continue;
    const std::string text = readAll(target);
    EXPECT_TRUE(text == larger || text == testsupport::kWgs84Geogcs) << target;
    whole += text == larger ? 1 : 0;
  }
  const std::vector<std::string> left = leftTemporaries(out);
  umount2(out.c_str(), MNT_DETACH);
  EXPECT_EQ(early.status, 0) << early.err;
  EXPECT_EQ(full.status, 2) << full.err;
  EXPECT_NE(full.err.find(std::string(": ") + std::strerror(ENOSPC) + "\n"), std::string::npos)
      << full.err;
  EXPECT_LT(whole, inputs.size());
  EXPECT_TRUE(left.empty());
}

}  // namespace
