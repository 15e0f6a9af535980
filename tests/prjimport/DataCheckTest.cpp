// A shapefile's box against its .prj: the header read, the verdict and the warning in each
// output, the candidates of a shapefile without a .prj. The boxes were computed with PROJ
// (transform_bounds, 21 points an edge) from the degrees each case names.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "ShapeHeader.h"
#include "ToolRun.h"

namespace {

using testsupport::jsonLines;
using testsupport::runTool;
using testsupport::ScratchFolder;
using testsupport::ToolRun;

// The 100-byte header of a shapefile of shape type type whose box is the four values.
std::string shapeHeader(double xmin, double ymin, double xmax, double ymax, int32_t type = 5,
                        int32_t fileCode = 9994, int32_t version = 1000) {
  // Bytes not written below stay zero.
  std::string bytes(100, '\0');
  // Highest byte first: 9994 is 0x270A and is laid down as 00 00 27 0A. The cast to unsigned keeps
  // the shift free of sign bits for a negative value.
  const auto big = [&](std::size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i)
      bytes[at + i] = static_cast<char>((static_cast<uint32_t>(v) >> (24 - 8 * i)) & 0xFF);
  };
  // Copies the value's bytes in memory order, which is little-endian only on a little-endian host.
  // The buffer holds eight bytes, so size must not exceed a double's.
  const auto little = [&](std::size_t at, const void* v, std::size_t size) {
    unsigned char raw[8];
    std::memcpy(raw, v, size);
    for (std::size_t i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(raw[i]);
  };
  // The file code and the length are big-endian, the version, the shape type and the box
  // little-endian; each needs its own writer.
  big(0, fileCode);
  big(24, 50);  // the file's length in 16-bit words
  little(28, &version, 4);
  little(32, &type, 4);
  const double box[] = {xmin, ymin, xmax, ymax};
  // The doubles start at bytes 36, 44, 52 and 60. The cut header of 60 bytes below therefore ends
  // just before ymax.
  for (std::size_t i = 0; i < 4; ++i) little(36 + 8 * i, &box[i], 8);
  return bytes;
}

// The .prj text comes from the tool itself. EXPECT is used because an ASSERT cannot return from a
// function with a result; after a failed run the caller still gets whatever was printed.
std::string esriWkt(const std::string& code) {
  const ToolRun r = runTool({"--esri-wkt", code});
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out;
}

// One shapefile header set beside one system's .prj, with the verdict awaited.
struct Case {
  const char* name;
  const char* system;  // the .prj's system
  // A std::string, since the header is full of zero bytes that would end a C string.
  std::string shape;   // the .shp's bytes
  // Written as JSON spells it, because it is compared with the dumped value.
  const char* fits;    // "true", "false" or "null"
  const char* words;   // in the warning (fits false) or the note (fits null); "" for none
};

// Each case runs the tool twice, on a .prj with its shapefile and on the same .prj alone, so that
// whatever differs between the two records is due to the shapefile.
TEST(DataCheck, TheVerdictAndItsWordsForEachKindOfData) {
  const Case cases[] = {
      // UTM zone 32N over 8..10E, 45..50N.
      {"inside", "EPSG:32632", shapeHeader(421184.7, 4982950.4, 578815.3, 5539109.82), "true", ""},
      // Los Angeles (118.5..118W, 33.8..34.2N) under New York Long Island (ftUS).
      {"outside", "EPSG:2263", shapeHeader(-12056016.57, 986952.42, -11851544.16, 1189068.49),
       "false", "km west of it"},
      {"degrees under a projected system", "EPSG:32632", shapeHeader(8, 45, 10, 50), "false",
       "look like degrees"},
      {"metres under a geographic system", "EPSG:4326",
       shapeHeader(421184.7, 4982950.4, 578815.3, 5539109.82), "false", "looks projected"},
      // New York (73.9..73W, 40.6..40.9N) in EPSG:32118's metres under its feet twin 2263.
      {"metres under feet", "EPSG:2263", shapeHeader(308426.18, 48124.49, 384640.3, 81915.26),
       "false", "once divided by the foot's length"},
      // The same place in 2263's feet under the metres of 32118.
      {"feet under metres", "EPSG:32118", shapeHeader(1011894.89, 157888.43, 1261940.71, 268750.31),
       "false", "once multiplied by the foot's length"},
      // Fiji (177E..179W, 19..16S) under PDC Mercator, whose area crosses the antimeridian.
      {"across the antimeridian, projected", "EPSG:3832",
       shapeHeader(3005626.25, -2141031.62, 3450904.21, -1792951.7), "true", ""},
      // New Zealand's offshore islands, longitudes past 180 as some files write them.
      {"across the antimeridian, in degrees", "EPSG:4167", shapeHeader(176, -48, 183, -34), "true",
       ""},
      {"west of an area across the antimeridian", "EPSG:4167", shapeHeader(100, -48, 110, -34),
       "false", "west of it"},
      // Antarctica south of 70S under the Antarctic polar stereographic.
      {"polar", "EPSG:3031", shapeHeader(-2172157.46, -2194494.25, 2172157.46, 2194494.25), "true",
       ""},
      // 170W..170E, 70S..80N under World Mercator.
      {"world-wide", "EPSG:3395", shapeHeader(-18924313.43, -11028513.63, 18924313.43, 15496570.74),
       "true", ""},
      {"world-wide, in degrees", "EPSG:4326", shapeHeader(-180, -90, 180, 90), "true", ""},
      // 5..6E, 52..53N under Amersfoort / RD New, a system the host cannot hold.
      {"inside, a system the host cannot hold", "EPSG:28992",
       shapeHeader(128410.09, 445735.92, 197081.66, 557179.09), "true", ""},
      {"outside, a system the host cannot hold", "EPSG:28992",
       shapeHeader(421184.7, 4982950.4, 578815.3, 5539109.82), "false", "km north of it"},
      {"NULL shapes", "EPSG:32632", shapeHeader(0, 0, 0, 0, 0), "null", "NULL shapes only"},
      {"a header not a shapefile's", "EPSG:32632", shapeHeader(1, 2, 3, 4, 5, 1234), "null",
       "file code is not 9994"},
      {"another version", "EPSG:32632", shapeHeader(1, 2, 3, 4, 5, 9994, 999), "null",
       "version is 999"},
      {"an unknown shape type", "EPSG:32632", shapeHeader(1, 2, 3, 4, 7), "null", "shape type 7"},
      {"a cut header", "EPSG:32632", shapeHeader(1, 2, 3, 4).substr(0, 60), "null",
       "shorter than a shapefile's 100-byte header (60 bytes)"},
      {"an inverted box", "EPSG:32632", shapeHeader(5, 2, 3, 4), "null", "inverted"},
      {"a box not finite", "EPSG:32632", shapeHeader(1, 2, 1.0 / 0.0, 4), "null", "not finite"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder scratch;
    const std::string wkt = esriWkt(c.system);
    // The shared base name is what pairs the two files.
    const std::string prj = scratch.write("roads.prj", wkt);
    const std::string shp = scratch.write("roads.shp", c.shape);
    // Without the shapefile, the same answer.
    ScratchFolder alone;
    const ToolRun bare = runTool({"--json", alone.write("roads.prj", wkt)});
    const ToolRun r = runTool({"--json", prj});
    // A box that doesn't fit is a warning, not a failure: the exit status must equal that of the
    // run without data.
    EXPECT_EQ(r.status, bare.status) << r.err;
    const auto records = jsonLines(r.out);
    // Stops here on a wrong count, as the first record is indexed next.
    ASSERT_EQ(records.size(), 1u);
    const auto& record = records[0];
    const auto plain = jsonLines(bare.out).at(0);
    EXPECT_EQ(record["crs"], plain["crs"]);
    EXPECT_EQ(record["ok"], plain["ok"]);
    EXPECT_FALSE(plain.contains("data"));
    ASSERT_TRUE(record.contains("data"));
    const auto& data = record["data"];
    EXPECT_EQ(data["file"], shp);
    // Dumping the value lets one comparison tell true, false and null apart.
    EXPECT_EQ(data["fits"].dump(), c.fits);
    const std::string words = c.words;
    if (std::string(c.fits) == "false") {
      ASSERT_TRUE(record.contains("warnings"));
      // The last warning is taken because the converter may have put its own ahead of the data's.
      EXPECT_NE(record["warnings"].back().get<std::string>().find(words), std::string::npos)
          << record["warnings"].dump();
    } else {
      // With a fit, or with no verdict, the shapefile must not bring in a warnings list that the
      // .prj alone doesn't have.
      EXPECT_EQ(record.contains("warnings"), plain.contains("warnings"));
    }
    if (std::string(c.fits) == "null") {
      // No verdict means no usable box, so the note has to give the reason.
      EXPECT_TRUE(data["bbox"].is_null());
      EXPECT_NE(data["note"].get<std::string>().find(words), std::string::npos) << data.dump();
    } else {
      // Both real verdicts carry the four box values, and no note.
      EXPECT_EQ(data["bbox"].size(), 4u);
      EXPECT_FALSE(data.contains("note"));
    }
  }
}

TEST(DataCheck, SummaryAndTablesShowTheBoxAndTheVerdict) {
  ScratchFolder scratch;
  const std::string prj = scratch.write("roads.prj", esriWkt("EPSG:32632"));
  // Here the header lies in a .shx with no .shp beside it; the summary must name the .shx as the
  // file read. The box is in degrees under a system in metres.
  scratch.write("roads.shx", shapeHeader(8, 45, 10, 50));
  const ToolRun summary = runTool({prj});
  // Both lines are sought as one string, so the warning has to follow the data line directly.
  EXPECT_NE(summary.out.find("  data            " + scratch.path() +
                             "/roads.shx, x 8 to 10, y 45 to 50: outside the area of use\n"
                             "  warning         the data's coordinates look like degrees"),
            std::string::npos)
      << summary.out;
  const ToolRun tsv = runTool({"--format", "tsv", prj});
  const auto lines = testsupport::linesOf(tsv.out);
  ASSERT_EQ(lines.size(), 2u);
  // The verdict in its column, the warning in the warnings column, as the summary says them.
  const auto fieldsOf = [](const std::string& line) {
    // Starting with one empty field and adding one at each tab keeps empty columns: "a", tab, tab,
    // "b" gives three fields, the middle one empty. Dropping them would shift the row against the
    // header.
    std::vector<std::string> fields(1);
    for (const char c : line) {
      if (c == '\t') {
        fields.emplace_back();
      } else {
        fields.back() += c;
      }
    }
    return fields;
  };
  const std::vector<std::string> header = fieldsOf(lines[0]);
  const std::vector<std::string> row = fieldsOf(lines[1]);
  // Equal lengths make a position found in the header valid in the row as well.
  ASSERT_EQ(header.size(), row.size());
  const auto field = [&](const std::string& name) {
    const auto at = std::find(header.begin(), header.end(), name);
    // A missing column yields a text that matches no expectation and names the column in the
    // failure.
    return at == header.end() ? std::string("no column ") + name : row[at - header.begin()];
  };
  EXPECT_EQ(field("data_fits"), "no");
  // Searching backwards from position 0 can match only at the start, so this is a prefix test:
  // more text may follow in the column.
  EXPECT_EQ(field("warnings").rfind("the data's coordinates look like degrees", 0), 0u)
      << field("warnings");
  // The verdict on the data leaves the answer about the .prj unchanged.
  EXPECT_EQ(field("answer"), "as written");
}

// With a .prj that gives no system, the box has nothing to be tested against, so the record lists
// systems that could explain it instead of a verdict.
TEST(DataCheck, AShapefileBesideAPrjTheConverterRefusesGetsCandidates) {
  ScratchFolder scratch;
  const std::string prj = scratch.write("roads.prj", "PROJCS[\"x\",GEOGCS[\"y\"]]");
  scratch.write("roads.shp", shapeHeader(421184.7, 4982950.4, 578815.3, 5539109.82));
  ScratchFolder alone;
  // The same refused text without a shapefile gives the exit status to compare with; candidates
  // must not turn a refusal into a success.
  const ToolRun bare = runTool({"--json", alone.write("roads.prj", "PROJCS[\"x\",GEOGCS[\"y\"]]")});
  const ToolRun r = runTool({"--json", "--near", "47.5,9", prj});
  EXPECT_EQ(r.status, bare.status);
  const auto record = jsonLines(r.out).at(0);
  EXPECT_FALSE(record["ok"].get<bool>());
  EXPECT_TRUE(record["data"]["fits"].is_null());
  const auto& candidates = record["data"]["candidates"];
  ASSERT_FALSE(candidates.empty());
  bool utm32 = false;
  // The box was computed in UTM zone 32N, so 32632 must be among the candidates, at whatever place
  // in the list.
  for (const auto& c : candidates) utm32 = utm32 || c["code"] == 32632;
  EXPECT_TRUE(utm32) << candidates.dump();
}

// Here the .shp itself is the argument. The same box is searched with and without a point, to show
// that the point narrows the result.
TEST(DataCheck, AShapefileWithoutAPrjListsCandidatesNearThePoint) {
  ScratchFolder scratch;
  const std::string shp =
      scratch.write("roads.shp", shapeHeader(421184.7, 4982950.4, 578815.3, 5539109.82));
  const ToolRun wide = runTool({"--json", shp});
  const ToolRun near = runTool({"--json", "--near", "47.5,9", shp});
  // Not converted, as before: there is no .prj.
  EXPECT_EQ(wide.status, 2);
  EXPECT_EQ(near.status, 2);
  const auto w = jsonLines(wide.out).at(0)["data"];
  const auto n = jsonLines(near.out).at(0)["data"];
  EXPECT_EQ(w["candidates"].size(), 10u);
  // The list is only part of the evidence: this count must be strictly lower with the point than
  // without it.
  EXPECT_LT(n["held"].get<int>(), w["held"].get<int>());
  for (const auto& c : n["candidates"]) {
    SCOPED_TRACE(c.dump());
    // Every candidate near 47.5N 9E is a system of central Europe or a wider one: none of
    // another continent.
    EXPECT_EQ(c["name"].get<std::string>().find("Alaska"), std::string::npos);
  }
  const ToolRun summary = runTool({"--near", "47.5,9", shp});
  EXPECT_NE(summary.out.find(shp + ": no .prj\n"), std::string::npos) << summary.out;
  EXPECT_NE(summary.out.find("  candidates by extent ("), std::string::npos);
  // The missing .prj is reported on the error stream, while the candidates go to standard output.
  EXPECT_NE(summary.err.find("no roads.prj beside it"), std::string::npos);
  const ToolRun bad = runTool({"--near", "95,9", shp});
  EXPECT_EQ(bad.status, 2);
  // A latitude of 95 is out of range. Status 2 alone would prove nothing, as a shapefile without a
  // .prj ends with it too, so the message is checked as well.
  EXPECT_NE(bad.err.find("--near needs LAT,LON"), std::string::npos);
}

TEST(DataCheck, CandidatesByExtentIncludeSystemsTheHostCannotHold) {
  ScratchFolder scratch;
  const std::string shp =
      scratch.write("roads.shp", shapeHeader(128410.09, 445735.92, 197081.66, 557179.09));
  // The point is the middle of the 5..6E, 52..53N area the box was computed from.
  const auto data = jsonLines(runTool({"--json", "--near", "52.5,5.5", shp}).out).at(0)["data"];
  bool rdNew = false;
  for (const auto& c : data["candidates"]) {
    if (c["code"] != 28992) continue;
    // Records that the loop met the system at all; otherwise the checks inside it could pass by
    // never running.
    rdNew = true;
    EXPECT_EQ(c["authority"], "EPSG");
    EXPECT_TRUE(c["unheld"].get<bool>()) << c.dump();
  }
  EXPECT_TRUE(rdNew) << data.dump();
  for (const auto& c : data["candidates"]) {
    // Checked only if this system is listed. For one the host can hold, the key is absent rather
    // than false.
    if (c["code"] == 25831) {
      EXPECT_FALSE(c.contains("unheld")) << c.dump();
    }
  }
  const ToolRun summary = runTool({"--near", "52.5,5.5", shp});
  EXPECT_NE(summary.out.find("EPSG:28992  Amersfoort / RD New (the host cannot hold it)"),
            std::string::npos)
      << summary.out;
}

// One folder holds a .prj with a shapefile and another without. Two records must come out, so
// a.shp adds none of its own, and b.prj must not pick up its neighbour's data.
TEST(DataCheck, AFolderPairsEachPrjWithItsShapefile) {
  ScratchFolder scratch;
  const std::string wkt = esriWkt("EPSG:32632");
  scratch.write("d/a.prj", wkt);
  scratch.write("d/a.shp", shapeHeader(421184.7, 4982950.4, 578815.3, 5539109.82));
  scratch.write("d/b.prj", wkt);
  const auto records = jsonLines(runTool({"--json", scratch.path() + "/d"}).out);
  ASSERT_EQ(records.size(), 2u);
  // The order counts: the first record is a.prj's, the second b.prj's.
  EXPECT_TRUE(records[0]["data"]["fits"].get<bool>());
  EXPECT_FALSE(records[1].contains("data"));
}

TEST(ShapeHeaderRead, ReadsTheBoxLittleEndianAfterTheBigEndianFileCode) {
  // Calls the reader directly, without the tool. Four different values, one of them negative,
  // would expose swapped or misplaced fields, and each is exact in binary, so plain equality
  // holds.
  const prjimport::ShapeHeader h = prjimport::readShapeHeader(shapeHeader(-1.5, 2, 3, 4.25, 15));
  // Has to stop on a missing box, which the lines below dereference.
  ASSERT_TRUE(h.box);
  EXPECT_EQ(h.shapeType, 15);
  EXPECT_EQ(h.box->xmin, -1.5);
  EXPECT_EQ(h.box->ymin, 2);
  EXPECT_EQ(h.box->xmax, 3);
  EXPECT_EQ(h.box->ymax, 4.25);
  EXPECT_FALSE(h.note);
}

}  // namespace
