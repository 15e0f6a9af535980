// The tool as scripts rely on it, through the real binary: failed writes, bounded inputs,
// any file name, nothing silent, one row a file, catalogue records of one's own, and text
// people read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "SampleWkt.h"
#include "ScratchFolder.h"
#include "ToolRun.h"

namespace {

using testsupport::jsonLines;
using testsupport::ScratchFolder;
using testsupport::ToolRun;

// The references bind without copying. The tests lean on the exact length of this text: it is 145
// bytes, so --max-size 145 accepts good.prj and --max-size 144 refuses it. A change to the shared
// text moves both of those cases.
const std::string& kGeographic = testsupport::kWgs84Geogcs;
const std::string& kUtm32 = testsupport::kWgs84Utm32;
// A system the catalogue doesn't know, on a sphere: the inverse flattening 0.0 means no
// flattening, and the summary prints it as 1/f = 0. It converts, but no code can be found, which
// makes it the fixture for "converted without a code": status 0 by default and 1 under
// --require-code.
const std::string kLunar =
    "GEOGCS[\"GCS_Lunar_Survey_1969\",DATUM[\"D_Lunar_Survey_1969\","
    "SPHEROID[\"Lunar_Reference_Sphere\",1737400.0,0.0]],PRIMEM[\"Reference_Meridian\",0.0],"
    "UNIT[\"Degree\",0.0174532925199433]]";
// Large offsets show how JSON prints numbers: 6600000.0 has to come out in plain digits, with no
// exponent. The system's area of use runs from 9.86 degrees west to 10.38 degrees east, so both
// hemisphere letters appear in a single line.
const std::string kLambert93 =
    "PROJCS[\"RGF_1993_Lambert_93\",GEOGCS[\"GCS_RGF_1993\",DATUM[\"D_RGF_1993\","
    "SPHEROID[\"GRS_1980\",6378137.0,298.257222101]],PRIMEM[\"Greenwich\",0.0],"
    "UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Lambert_Conformal_Conic\"],"
    "PARAMETER[\"False_Easting\",700000.0],PARAMETER[\"False_Northing\",6600000.0],"
    "PARAMETER[\"Central_Meridian\",3.0],PARAMETER[\"Standard_Parallel_1\",49.0],"
    "PARAMETER[\"Standard_Parallel_2\",44.0],PARAMETER[\"Latitude_Of_Origin\",46.5],"
    "UNIT[\"Meter\",1.0]]";
// Chosen for its area of use, which starts at 167.65°E and ends at 40.73°W. The west bound is
// numerically above the east bound, as happens only when an area crosses the antimeridian.
const std::string kNad83 =
    "GEOGCS[\"GCS_North_American_1983\",DATUM[\"D_North_American_1983\","
    "SPHEROID[\"GRS_1980\",6378137.0,298.257222101]],PRIMEM[\"Greenwich\",0.0],"
    "UNIT[\"Degree\",0.0174532925199433]]";

// A system on the International 1924 ellipsoid with records of its own.
const std::string kLocalRecords =
    "datum\t60001\tD My Local 1990\t7022\n"
    "geographic\t60001\tGCS My Local 1990\t60001\tGreenwich\t0.0\tDegree\t0.0174532925199433\n"
    "projected\t600010\tMy Local 1990 TM 12\t60001\t0\tMeter\t1.0\t500000.0\t0.0\t12.0\t0.9996\t"
    "0.0\n"
    "about\tprojected\t600010\tEPSG\tlive\tMy Local 1990 / TM 12\n";
// The same system as the records above, in the file's spelling: underscores stand where the
// records have spaces. The records name spheroid 7022 without defining it, because the embedded
// catalogue already holds it. With them the file gets EPSG:600010 and the name from the "about"
// record, "My Local 1990 / TM 12"; without them it still converts, but the code is -1.
const std::string kLocal =
    "PROJCS[\"My_Local_1990_TM_12\",GEOGCS[\"GCS_My_Local_1990\",DATUM[\"D_My_Local_1990\","
    "SPHEROID[\"International_1924\",6378388.0,297.0]],PRIMEM[\"Greenwich\",0.0],"
    "UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Transverse_Mercator\"],"
    "PARAMETER[\"False_Easting\",500000.0],PARAMETER[\"False_Northing\",0.0],"
    "PARAMETER[\"Central_Meridian\",12.0],PARAMETER[\"Scale_Factor\",0.9996],"
    "PARAMETER[\"Latitude_Of_Origin\",0.0],UNIT[\"Meter\",1.0]]";

// Every text a case needs, in a scratch folder that "@" stands for in the cases.
class Scripting : public testing::Test {
 protected:
  // GoogleTest builds a new fixture object for every TEST_F, so each test starts with its own full
  // set of these files, and what one test adds to the folder isn't seen by another. Within
  // ToolCases the one set serves all the cases.
  Scripting() {
    scratch_.write("good.prj", kGeographic);
    scratch_.write("utm.prj", kUtm32);
    scratch_.write("vertcs.prj", "VERTCS[\"x\"]");
    scratch_.write("lunar.prj", kLunar);
    scratch_.write("lambert.prj", kLambert93);
    scratch_.write("nad83.prj", kNad83);
    scratch_.write("local.prj", kLocal);
    scratch_.write("caf\xC3\xA9.prj", kGeographic);  // UTF-8
    scratch_.write("caf\xE9.prj", kGeographic);      // Latin-1: not UTF-8
    // An escape byte and a line feed in one name. The summary and TSV write both as escapes, \x1b
    // and \n, to keep one file on one line. CSV escapes the control byte but keeps the line feed,
    // inside a quoted field.
    scratch_.write("esc\x1b[31m\nx.prj", kGeographic);
    // Holds everything that matters to CSV at once: a comma and double quotes, which force the
    // field into quotes with the inner ones doubled, and a tab, which CSV leaves as it is.
    scratch_.write("a,\"b\"\tc.prj", kGeographic);
    // A backslash begins an escape in TSV, so one in the name itself has to be doubled there.
    // Otherwise a reader couldn't tell a name holding a backslash and an n from one holding a line
    // feed.
    scratch_.write("back\\slash.prj", kGeographic);
    // Names of the file with an escape sequence, a C1 control and Latin-1 letters.
    scratch_.write("names.prj",
                   "GEOGCS[\"GCS_\x1b[2J\xE9t\xE9\",DATUM[\"D_\x9b"
                   "1m\",SPHEROID[\"S\","
                   "6378000.0,300.0]],UNIT[\"Degree\",0.0174532925199433]]");
    // Puts line ends between the elements of the UTM text: a new head, the geographic part, then
    // everything from PROJECTION on. The keyword must occur in kUtm32, because substr throws when
    // find returns npos. CR LF is dropped on reading, so this file converts as written.
    scratch_.write("crlf.prj", "PROJCS[\"WGS_1984_UTM_Zone_32N\",\r\n" + kGeographic + ",\r\n" +
                                   kUtm32.substr(kUtm32.find("PROJECTION")));
    // The same layout with bare carriage returns, which aren't dropped. The head up to its comma
    // is 31 bytes long (7 for PROJCS and its bracket, 23 for the quoted name, 1 for the comma), so
    // the first CR stands at column 32. That is the 1:32 in the expected report.
    scratch_.write("cr.prj", "PROJCS[\"WGS_1984_UTM_Zone_32N\",\r" + kGeographic + ",\r" +
                                 kUtm32.substr(kUtm32.find("PROJECTION")));
    scratch_.write("local.tsv", kLocalRecords);
    // The same records in two files, the second referring to the first.
    scratch_.write("local-datum.tsv", kLocalRecords.substr(0, kLocalRecords.find("geographic")));
    // Starts with the geographic record, which refers to datum 60001 in local-datum.tsv. The pair
    // therefore resolves only when both files are added, and the case names the datum file first.
    scratch_.write("local-rest.tsv", kLocalRecords.substr(kLocalRecords.find("geographic")));
    scratch_.write("clash.tsv",
                   "# a spheroid code the embedded catalogue holds\n"
                   "spheroid\t7022\tS Mine\t6378388\t297\n");
    scratch_.write("dangling.tsv", "\ndatum\t60002\tD Dangling\t12345\n");
    scratch_.write("c1\xC2\x9B\x9B.prj", kGeographic);  // C1 as UTF-8, then as a stray byte
    // Catalogue lines that quote what they hold: control bytes, and a field of 100000 bytes.
    scratch_.write("escape.tsv", "\x1b[2Jspheroid\t7\tS\t1\t0\n");
    // The message must not repeat the whole field: it quotes the first 64 digits, then "..." and
    // the full length, 100000 bytes.
    scratch_.write("long.tsv", "spheroid\t" + std::string(100000, '7') + "\tS\t1\t0\n");
    // A folder that yields no .prj file is an error with status 2, not a quiet success. This one
    // has no files at all; the next has one with another extension, and both get the same message.
    scratch_.folder("empty");
    scratch_.write("no-prj/notes.txt", "not a projection");
    // Lies two folders down, so naming "one" finds it only if the tool searches subfolders. Beside
    // "empty" it is the single file found: its row is written and no tally follows, yet the status
    // is 2 because of the empty folder.
    scratch_.write("one/sub/good.prj", kGeographic);
    // As other software writes it: converts only after the second reading.
    scratch_.write("ogc.prj",
                   "GEOGCS[\"WGS 84\",DATUM[\"WGS_1984\",SPHEROID[\"WGS 84\",6378137,"
                   "298.257223563]],PRIMEM[\"Greenwich\",0],UNIT[\"degree\",0.0174532925199433],"
                   "AUTHORITY[\"EPSG\",\"4326\"]]");
  }

  // Goes over the text once, byte by byte, and puts the folder's path in place of each '@'; what
  // it inserts isn't looked at again. With a folder /tmp/x, "@/good.prj" becomes
  // "/tmp/x/good.prj". A case in the table therefore can't hold a literal '@'. The test with the
  // name "@SUM(1).prj" passes its names without this method.
  std::string at(const std::string& text) const {
    std::string out;
    for (const char c : text) out += c == '@' ? scratch_.path() : std::string(1, c);
    return out;
  }

  // The folder lives as long as the fixture object and is removed with it, after the test's body
  // has ended. Anything that still uses its files, such as a writer thread, must be finished by
  // then.
  ScratchFolder scratch_;
};

// One run of the tool and what it must give. Output can be checked loosely or exactly, but
// standard error is compared in full each time, so an empty err demands silence there.
struct ToolCase {
  const char* what;
  std::vector<std::string> arguments;  // "@" stands for the scratch folder
  // The cases show three values: 0 when every file got an answer, 1 when a file could not be
  // converted as written or lacks a code under --require-code, and 2 for unreadable input, an
  // empty folder or a wrong command line. The higher one wins: vertcs.prj together with a missing
  // file gives 2.
  int status;
  std::string out;  // what standard output holds ("" for anything), or is with exactOut
  // Decides what an empty out means. When true, nothing at all may be written; when false, any
  // output passes, since an empty text is found in every string.
  bool exactOut;
  std::string err;  // what standard error is
};

// What good.prj, vertcs.prj and utm.prj give together. The groups add up to the number of files,
// here 2 + 0 + 1 + 0 = 3, and the bracket splits the named ones. The tally goes to standard error,
// which leaves standard output to the data, and it appears only when more than one file was read.
const std::string kTally3 =
    "prjimport: 3 files: 2 named (2 as written, 0 after rewriting, 0 the host cannot hold), 0 "
    "converted without a code, 1 neither converted nor named, 0 unreadable\n";

// All cases run in one test on the same files. The checks in the loop are EXPECTs, so a case that
// fails doesn't keep the later ones from running.
TEST_F(Scripting, ToolCases) {
  // The 21 columns of a table, so each TSV row below holds 20 tabs. For a file converted as
  // written, the name is column 5 and the answer column 14, hence the nine tabs between "WGS 84"
  // and "as written". A new column changes every expected row, and the CSV headers, which are
  // spelled out in their cases.
  const std::string header =
      "file\tstatus\tauthority\tcode\tname\tline\tcolumn\treason\trewrite\trewrite_"
      "authority\trewrite_code\trewrite_name\tdata_fits\tanswer\tanswer_authority\tanswer_"
      "code\tanswer_name\thost_can_hold\tdeprecated\treplaced_by\twarnings\n";
  // Follows errors in the command line itself, such as a bad option value. Errors about a file or
  // a catalogue come without it, as their expected texts show. The leading newline ends the
  // message's own line.
  const std::string usage = "\nTry 'prjimport --help'\n";
  // Where an unreadable file is reported depends on the format: the summary writes to standard
  // error, while JSON and tables give it a record on standard output and leave standard error
  // empty for a single file. The default limit, 67108864 bytes, is 64 * 1024 * 1024. The JSON case
  // with a name that isn't UTF-8 leaves out "@/", so the file isn't found, but file_hex can be
  // written down in full because no scratch path is part of it.
  const std::vector<ToolCase> cases = {
      // Bounded inputs.
      {"a device without end is refused at the limit",
       {"--max-size", "1000", "/dev/zero"},
       2,
       "",
       true,
       "prjimport: /dev/zero: larger than 1000 bytes\n"},
      {"the default limit holds for a device too",
       {"--json", "/dev/urandom"},
       2,
       "larger than 67108864 bytes",
       false,
       ""},
      {"a file above the limit",
       {"--format", "tsv", "--max-size", "100", "@/utm.prj"},
       2,
       header + "@/utm.prj\tunreadable\t\t\t\t\t\tlarger than 100 bytes\t\t\t\t\t\t"
                "unreadable\t\t\t\t\t\t\t\n",
       true,
       ""},
      {"a file at the limit",
       {"--max-size", "145", "--json", "@/good.prj"},
       0,
       "\"ok\":true",
       false,
       ""},
      {"a file one byte above it",
       {"--max-size", "144", "@/good.prj"},
       2,
       "",
       true,
       "prjimport: @/good.prj: larger than 144 bytes\n"},
      {"--max-size of no number",
       {"--max-size", "1k", "@/good.prj"},
       2,
       "",
       true,
       "prjimport: --max-size needs a number of bytes from 1 to 18 digits, not '1k'" + usage},
      {"--max-size of zero",
       {"--max-size", "0", "@/good.prj"},
       2,
       "",
       true,
       "prjimport: --max-size needs a number of bytes from 1 to 18 digits, not '0'" + usage},

      // Any file name.
      {"a UTF-8 name comes back byte for byte in JSON",
       {"--json", "@/caf\xC3\xA9.prj"},
       0,
       "{\"file\":\"@/caf\xC3\xA9.prj\",\"ok\":true",
       false,
       ""},
      {"a name that is not UTF-8: readable, and its bytes in hexadecimal",
       {"--json", "caf\xE9.prj"},
       2,
       "{\"file\":\"caf\xEF\xBF\xBD.prj\",\"file_hex\":\"636166e92e70726a\",\"ok\":false",
       false,
       ""},
      {"TSV: UTF-8 as it is, the rest escaped",
       {"--format", "tsv", "@/caf\xC3\xA9.prj", "@/caf\xE9.prj", "@/esc\x1b[31m\nx.prj",
        "@/back\\slash.prj"},
       0,
       header +
           "@/caf\xC3\xA9.prj\tconverted\tEPSG\t4326\tWGS 84\t\t\t\t\t\t\t\t\tas "
           "written\tEPSG\t4326\tWGS 84\tyes\tno\t\t\n" +
           "@/caf\\xe9.prj\tconverted\tEPSG\t4326\tWGS 84\t\t\t\t\t\t\t\t\tas "
           "written\tEPSG\t4326\tWGS 84\tyes\tno\t\t\n" +
           "@/esc\\x1b[31m\\nx.prj\tconverted\tEPSG\t4326\tWGS 84\t\t\t\t\t\t\t\t\tas "
           "written\tEPSG\t4326\tWGS 84\tyes\tno\t\t\n" +
           "@/back\\\\slash.prj\tconverted\tEPSG\t4326\tWGS 84\t\t\t\t\t\t\t\t\tas "
           "written\tEPSG\t4326\tWGS 84\tyes\tno\t\t\n",
       true,
       "prjimport: 4 files: 4 named (4 as written, 0 after rewriting, 0 the host cannot hold), 0 "
       "converted without a code, 0 neither converted nor named, 0 unreadable\n"},
      {"CSV quotes what needs quotes",
       {"--format", "csv", "@/a,\"b\"\tc.prj", "@/esc\x1b[31m\nx.prj"},
       0,
       "file,status,authority,code,name,line,column,reason,rewrite,rewrite_authority,rewrite_code,"
       "rewrite_name,data_fits,answer,answer_authority,answer_code,answer_name,host_can_hold,"
       "deprecated,replaced_by,warnings\n"
       "\"@/a,\"\"b\"\"\tc.prj\",converted,EPSG,4326,WGS 84,,,,,,,,,as written,EPSG,4326,WGS "
       "84,yes,no,,\n"
       "\"@/esc\\x1b[31m\nx.prj\",converted,EPSG,4326,WGS 84,,,,,,,,,as written,EPSG,4326,WGS "
       "84,yes,no,,\n",
       true,
       "prjimport: 2 files: 2 named (2 as written, 0 after rewriting, 0 the host cannot hold), 0 "
       "converted without a code, 0 neither converted nor named, 0 unreadable\n"},
      {"TSV and CSV escape C1 controls by their bytes",
       {"--format", "tsv", "@/c1\xC2\x9B\x9B.prj"},
       0,
       header + "@/c1\\xc2\\x9b\\x9b.prj\tconverted\tEPSG\t4326\tWGS 84\t\t\t\t\t\t\t\t\tas "
                "written\tEPSG\t4326\tWGS 84\tyes\tno\t\t\n",
       true,
       ""},
      {"CSV too",
       {"--format", "csv", "@/c1\xC2\x9B\x9B.prj"},
       0,
       "@/c1\\xc2\\x9b\\x9b.prj,converted,EPSG,4326,WGS 84,,,,,,,,,as written,EPSG,4326,WGS "
       "84,yes,no,,\n",
       false,
       ""},
      {"the summary escapes control bytes of a file name",
       {"@/esc\x1b[31m\nx.prj"},
       0,
       "@/esc\\x1b[31m\\nx.prj: EPSG:4326 WGS 84 \xE2\x80\x94 as written\n",
       false,
       ""},
      {"the summary escapes control bytes of a file name on standard error too",
       {"@/no\x1b[such.prj"},
       2,
       "",
       true,
       "prjimport: @/no\\x1b[such.prj: cannot open: No such file or directory\n"},
      {"the summary shows a name that is not UTF-8 by its bytes",
       {"@/caf\xE9.prj"},
       0,
       "@/caf\\xe9.prj: EPSG:4326 WGS 84 \xE2\x80\x94 as written\n",
       false,
       ""},
      {"the summary escapes the file's names and reads them as Latin-1",
       {"@/names.prj"},
       0,
       "  GEOGCS          \"GCS_\\x1b[2J\xC3\xA9t\xC3\xA9\" (host type 999: built from the "
       "file's values)\n  datum           \"D_\\u009b1m\" (the file's)\n",
       false,
       ""},

      // Nothing silent.
      {"a folder without files",
       {"@/empty"},
       2,
       "",
       true,
       "prjimport: @/empty: the folder holds no .prj file\n"},
      {"a folder without .prj files, in JSON too",
       {"--json", "@/no-prj"},
       2,
       "",
       true,
       "prjimport: @/no-prj: the folder holds no .prj file\n"},
      {"a folder without .prj files beside one with one",
       {"--format", "tsv", "@/empty", "@/one"},
       2,
       header + "@/one/sub/good.prj\tconverted\tEPSG\t4326\tWGS 84\t\t\t\t\t\t\t\t\tas "
                "written\tEPSG\t4326\tWGS 84\tyes\tno\t\t\n",
       true,
       "prjimport: @/empty: the folder holds no .prj file\n"},
      {"--version with a file",
       {"--version", "@/good.prj"},
       2,
       "",
       true,
       "prjimport: --version takes no files and no other option" + usage},
      {"--help with an option",
       {"--help", "--json"},
       2,
       "",
       true,
       "prjimport: --help takes no files and no other option" + usage},
      {"--help with --version",
       {"--help", "--version"},
       2,
       "",
       true,
       "prjimport: --help and --version exclude each other" + usage},
      {"one file: no tally", {"--json", "@/good.prj"}, 0, "", false, ""},
      {"a tally after more than one file",
       {"@/good.prj", "@/vertcs.prj", "@/utm.prj"},
       1,
       "",
       false,
       kTally3},
      {"the tally counts unreadable files and files without a code",
       {"--json", "@/good.prj", "@/lunar.prj", "@/missing.prj"},
       2,
       "",
       false,
       "prjimport: 3 files: 1 named (1 as written, 0 after rewriting, 0 the host cannot hold), 1 "
       "converted without a code, 0 neither converted nor named, 1 unreadable\n"},
      {"a file without a code converts", {"@/lunar.prj"}, 0, "", false, ""},
      {"--require-code: a file without a code fails",
       {"--require-code", "@/good.prj", "@/lunar.prj"},
       1,
       "",
       false,
       "prjimport: 2 files: 1 named (1 as written, 0 after rewriting, 0 the host cannot hold), 1 "
       "converted without a code, 0 neither converted nor named, 0 unreadable\n"},
      {"--require-code: every file with a code",
       {"--require-code", "@/good.prj"},
       0,
       "",
       false,
       ""},

      // One row a file.
      {"TSV rows of every status",
       {"--format", "tsv", "@/good.prj", "@/vertcs.prj", "@/lunar.prj", "@/missing.prj"},
       2,
       header +
           "@/good.prj\tconverted\tEPSG\t4326\tWGS 84\t\t\t\t\t\t\t\t\tas written\tEPSG\t4326\tWGS "
           "84\tyes\tno\t\t\n" +
           "@/vertcs.prj\tnot converted\t\t\t\t1\t1\tthe root element \"VERTCS\" is neither "
           "PROJCS nor GEOGCS\t\t\t\t\t\tnot converted\t\t\t\t\t\t\t\n" +
           "@/lunar.prj\tconverted\t\t\t\t\t\tthe GEOGCS \"GCS_Lunar_Survey_1969\" was not found "
           "by name and its datum name \"D_Lunar_Survey_1969\" is not in the catalogue, so "
           "nothing can be identified\t\t\t\t\t\twithout a code\t\t\t\t\t\t\t\n" +
           "@/missing.prj\tunreadable\t\t\t\t\t\tcannot open: No such file or "
           "directory\t\t\t\t\t\tunreadable\t\t\t\t\t\t\t\n",
       true,
       "prjimport: 4 files: 1 named (1 as written, 0 after rewriting, 0 the host cannot hold), 1 "
       "converted without a code, 1 neither converted nor named, 1 unreadable\n"},
      {"the rewrite's answer in columns of its own",
       {"--format", "csv", "@/ogc.prj", "@/vertcs.prj"},
       1,
       "file,status,authority,code,name,line,column,reason,rewrite,rewrite_authority,rewrite_code,"
       "rewrite_name,data_fits,answer,answer_authority,answer_code,answer_name,host_can_hold,"
       "deprecated,replaced_by,warnings\n"
       "@/ogc.prj,not converted,,,,1,132,\"\"\"AUTHORITY\"\" is not an element the host reads "
       "in a GEOGCS (only DATUM, PRIMEM or UNIT)\",converted,EPSG,4326,WGS 84,,after "
       "rewriting,EPSG,4326,WGS 84,yes,no,,\n"
       "@/vertcs.prj,not converted,,,,1,1,\"the root element \"\"VERTCS\"\" is neither PROJCS "
       "nor GEOGCS\",,,,,,not converted,,,,,,,\n",
       true,
       "prjimport: 2 files: 1 named (0 as written, 1 after rewriting, 0 the host cannot hold), 0 "
       "converted without a code, 1 neither converted nor named, 0 unreadable\n"},
      {"CSV rows",
       {"--format", "csv", "@/utm.prj", "@/vertcs.prj"},
       1,
       "file,status,authority,code,name,line,column,reason,rewrite,rewrite_authority,rewrite_code,"
       "rewrite_name,data_fits,answer,answer_authority,answer_code,answer_name,host_can_hold,"
       "deprecated,replaced_by,warnings\n"
       "@/utm.prj,converted,EPSG,32632,WGS 84 / UTM zone 32N,,,,,,,,,as written,EPSG,32632,WGS 84 "
       "/ UTM zone 32N,yes,no,,\n"
       "@/vertcs.prj,not converted,,,,1,1,\"the root element \"\"VERTCS\"\" is neither PROJCS "
       "nor GEOGCS\",,,,,,not converted,,,,,,,\n",
       true,
       "prjimport: 2 files: 1 named (1 as written, 0 after rewriting, 0 the host cannot hold), 0 "
       "converted without a code, 1 neither converted nor named, 0 unreadable\n"},
      // Only the files that need a look.
      {"--needs-look keeps files without a system, with a rewrite or without a code",
       {"--needs-look", "--format", "csv", "@/utm.prj", "@/ogc.prj", "@/vertcs.prj", "@/lunar.prj"},
       1,
       "file,status,authority,code,name,line,column,reason,rewrite,rewrite_authority,rewrite_code,"
       "rewrite_name,data_fits,answer,answer_authority,answer_code,answer_name,host_can_hold,"
       "deprecated,replaced_by,warnings\n"
       "@/ogc.prj,not converted,,,,1,132,\"\"\"AUTHORITY\"\" is not an element the host reads "
       "in a GEOGCS (only DATUM, PRIMEM or UNIT)\",converted,EPSG,4326,WGS 84,,after "
       "rewriting,EPSG,4326,WGS 84,yes,no,,\n"
       "@/vertcs.prj,not converted,,,,1,1,\"the root element \"\"VERTCS\"\" is neither PROJCS "
       "nor GEOGCS\",,,,,,not converted,,,,,,,\n"
       "@/lunar.prj,converted,,,,,,\"the GEOGCS \"\"GCS_Lunar_Survey_1969\"\" was not found by "
       "name and its datum name \"\"D_Lunar_Survey_1969\"\" is not in the catalogue, so nothing "
       "can be identified\",,,,,,without a code,,,,,,,\n",
       true,
       "prjimport: 4 files: 2 named (1 as written, 1 after rewriting, 0 the host cannot hold), 1 "
       "converted without a code, 1 neither converted nor named, 0 unreadable\n"},
      {"--needs-look writes nothing of files named as written without a warning",
       {"--needs-look", "@/utm.prj", "@/good.prj"},
       0,
       "",
       true,
       "prjimport: 2 files: 2 named (2 as written, 0 after rewriting, 0 the host cannot hold), 0 "
       "converted without a code, 0 neither converted nor named, 0 unreadable\n"},
      {"--esri-wkt takes no --needs-look",
       {"--needs-look", "--esri-wkt", "4326"},
       2,
       "",
       true,
       "prjimport: --esri-wkt takes no files and no option but --catalogue" + usage},
      {"a table of no file is its header",
       {"--format", "csv", "@/empty"},
       2,
       "file,status,authority,code,name,line,column,reason,rewrite,rewrite_authority,rewrite_code,"
       "rewrite_name,data_fits,answer,answer_authority,answer_code,answer_name,host_can_hold,"
       "deprecated,replaced_by,warnings\n",
       true,
       "prjimport: @/empty: the folder holds no .prj file\n"},
      {"--format json is --json",
       {"--format", "json", "@/good.prj"},
       0,
       "{\"file\":\"@/good.prj\",\"ok\":true,",
       false,
       ""},
      {"an unknown format",
       {"--format", "xml", "@/good.prj"},
       2,
       "",
       true,
       "prjimport: --format is summary, json, tsv or csv, not 'xml'" + usage},

      // Catalogue records of one's own.
      {"records added to the embedded catalogue",
       {"--catalogue-add", "@/local.tsv", "@/local.prj"},
       0,
       "  catalogue code  EPSG:600010  My Local 1990 / TM 12\n",
       false,
       ""},
      {"without them the system has no code",
       {"@/local.prj"},
       0,
       "  catalogue code  -1 (no catalogue system matches)\n",
       false,
       ""},
      {"records added from several files, in order",
       {"--format", "tsv", "--catalogue-add", "@/local-datum.tsv", "--catalogue-add",
        "@/local-rest.tsv", "@/local.prj", "@/utm.prj"},
       0,
       header +
           "@/local.prj\tconverted\tEPSG\t600010\tMy Local 1990 / TM 12\t\t\t\t\t\t\t\t\tas "
           "written\tEPSG\t600010\tMy Local 1990 / TM 12\tyes\tno\t\t\n" +
           "@/utm.prj\tconverted\tEPSG\t32632\tWGS 84 / UTM zone 32N\t\t\t\t\t\t\t\t\tas "
           "written\tEPSG\t32632\tWGS 84 / UTM zone 32N\tyes\tno\t\t\n",
       true,
       "prjimport: 2 files: 2 named (2 as written, 0 after rewriting, 0 the host cannot hold), 0 "
       "converted without a code, 0 neither converted nor named, 0 unreadable\n"},
      {"a code of the embedded catalogue",
       {"--catalogue-add", "@/clash.tsv", "@/good.prj"},
       2,
       "",
       true,
       "prjimport: @/clash.tsv:2: duplicate spheroid code 7022\n"},
      {"a reference to nothing",
       {"--catalogue-add", "@/dangling.tsv", "@/good.prj"},
       2,
       "",
       true,
       "prjimport: @/dangling.tsv:2: datum refers to unknown spheroid 12345\n"},
      {"a catalogue is read within the limit, as an input is",
       {"--max-size", "1000", "--catalogue", "/dev/zero", "@/good.prj"},
       2,
       "",
       true,
       "prjimport: /dev/zero: larger than 1000 bytes\n"},
      {"an added one too",
       {"--max-size", "1000", "--catalogue-add", "/dev/zero", "@/good.prj"},
       2,
       "",
       true,
       "prjimport: /dev/zero: larger than 1000 bytes\n"},
      {"a catalogue's error shows control bytes escaped",
       {"--catalogue-add", "@/escape.tsv", "@/good.prj"},
       2,
       "",
       true,
       "prjimport: @/escape.tsv:1: unknown record kind '\\x1b[2Jspheroid'\n"},
      {"and cuts a long field it quotes",
       {"--catalogue-add", "@/long.tsv", "@/good.prj"},
       2,
       "",
       true,
       "prjimport: @/long.tsv:1: spheroid code '" + std::string(64, '7') +
           "...' (100000 bytes) is not a 32-bit integer\n"},
      {"a file that cannot be read",
       {"--catalogue-add", "@/none.tsv", "@/good.prj"},
       2,
       "",
       true,
       "prjimport: @/none.tsv: cannot open: No such file or directory\n"},
      {"records added to a catalogue that replaces the embedded one",
       // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): the fixtures' folder and a name
       {"--catalogue", PRJ_FIXTURES "/test-catalogue.tsv", "--catalogue-add", "@/dangling.tsv",
        "@/good.prj"},
       2,
       "",
       true,
       "prjimport: @/dangling.tsv:2: datum refers to unknown spheroid 12345\n"},
      {"--catalogue-add without a file",
       {"--catalogue-add"},
       2,
       "",
       true,
       "prjimport: --catalogue-add needs a value" + usage},

      // Text for people.
      {"plain JSON numbers",
       {"--json", "@/lambert.prj"},
       0,
       "{\"name\":\"False_Easting\",\"value\":700000.0},{\"name\":\"False_Northing\","
       "\"value\":6600000.0}",
       false,
       ""},
      {"an area with hemisphere letters",
       {"@/lambert.prj"},
       0,
       "  area of use     France (41.15\xC2\xB0N to 51.56\xC2\xB0N, 9.86\xC2\xB0W to "
       "10.38\xC2\xB0"
       "E)\n",
       false,
       ""},
      {"an area across the antimeridian",
       {"@/nad83.prj"},
       0,
       "\xC2\xB0N, 167.65\xC2\xB0"
       "E to 40.73\xC2\xB0W)\n",
       false,
       ""},
      {"which values are the catalogue's",
       {"@/lambert.prj"},
       0,
       "  GEOGCS          \"GCS RGF 1993\" (catalogue 4171)\n"
       "  datum           \"D RGF 1993\" (catalogue 6171)\n"
       "  spheroid        \"S GRS1980\" (catalogue 7019), a = 6378137 m, 1/f = 298.257222101\n",
       false,
       ""},
      {"values built from the file",
       {"@/lunar.prj"},
       0,
       "  spheroid        \"S LunarReferenceSphere\" (host type 999: built from the file's "
       "values), a = 1737400 m, 1/f = 0\n",
       false,
       ""},
      {"the file's projection beside the host's type",
       {"@/utm.prj"},
       0,
       "  projection      Transverse_Mercator (host type 0, Gauss_Kruger)\n",
       false,
       ""},
      {"a projection the host names as the file does",
       {"@/lambert.prj"},
       0,
       "  projection      Lambert_Conformal_Conic (host type 15)\n",
       false,
       ""},
      {"CR LF line ends vanish", {"@/crlf.prj"}, 0, "  catalogue code  EPSG:32632  ", false, ""},
      {"a bare CR stays, where only a space may stand",
       {"@/cr.prj"},
       1,
       "@/cr.prj: EPSG:32632 WGS 84 / UTM zone 32N \xE2\x80\x94 after rewriting into ESRI's form "
       "(1 change)\n"
       "  as written      not converted at 1:32: a carriage return stands before the keyword "
       "\"GEOGCS\"; only spaces may stand there\n"
       "  as ESRI WKT     EPSG:32632  WGS 84 / UTM zone 32N\n"
       "  area of use     World - N hemisphere - 6\u00b0E to 12\u00b0E - by country (0\u00b0N to "
       "84\u00b0N, 6\u00b0E to 12\u00b0E)\n"
       "  change          1:32 white space between elements not written (ESRI's form is one "
       "line)\n",
       true,
       ""},
  };
  for (const ToolCase& c : cases) {
    // Adds the case's description to any failure below; without it all failures would point at the
    // same few lines of the loop.
    SCOPED_TRACE(c.what);
    std::vector<std::string> arguments;
    // The same replacement is applied to the expected texts below, so the paths the tool prints
    // match whatever folder this run was given.
    for (const std::string& a : c.arguments) arguments.push_back(at(a));
    const ToolRun r = testsupport::runTool(arguments);
    EXPECT_EQ(r.status, c.status) << r.err;
    if (c.exactOut) {
      EXPECT_EQ(r.out, at(c.out));
    } else {
      // The failure message prints the whole output, because a bare comparison with npos would say
      // nothing about what the tool wrote.
      EXPECT_NE(r.out.find(at(c.out)), std::string::npos) << r.out;
    }
    EXPECT_EQ(r.err, at(c.err));
  }
}

// Whatever the format, a write that fails is an error and exit status 2, and a reader that
// has gone ends the run without a word.
// Named relative to the working folder, a file's name begins its field: one that a
// spreadsheet would take for a formula gets a quote before it in CSV; TSV adds none.
TEST_F(Scripting, CsvFieldsNeverBeginAFormula) {
  // The name is also the argument passed to the tool, so the two expected fields show just what
  // each format adds to it.
  struct Case {
    std::string name;
    std::string csv;  // the file field in CSV
    std::string tsv;  // and in TSV
  };
  // A leading =, @, +, -, tab or carriage return gets the quote. So does a leading quote, which
  // keeps the prefix unambiguous: "''q.prj" can only stand for "'q.prj". In "plain=.prj" the sign
  // isn't first and nothing changes. The carriage return also puts its CSV field in double quotes,
  // while a tab needs none there; TSV writes both as escapes.
  const Case cases[] = {
      {"=1+2.prj", "'=1+2.prj", "=1+2.prj"}, {"@SUM(1).prj", "'@SUM(1).prj", "@SUM(1).prj"},
      {"+1.prj", "'+1.prj", "+1.prj"},       {"-2.prj", "'-2.prj", "-2.prj"},
      {"\tt.prj", "'\tt.prj", "\\tt.prj"},   {"\rr.prj", "\"'\rr.prj\"", "\\rr.prj"},
      {"'q.prj", "''q.prj", "'q.prj"},       {"plain=.prj", "plain=.prj", "plain=.prj"},
  };
  // Everything after the file column, from its comma on. It is the same for all names because each
  // file holds the same system.
  const std::string rest =
      ",converted,EPSG,4326,WGS 84,,,,,,,,,as written,EPSG,4326,WGS 84,yes,no,,\n";
  // The working folder belongs to the whole process, so it has to be put back for the tests that
  // follow. The loop uses EXPECT, not ASSERT, so a failed check still reaches the line that
  // restores it.
  const std::filesystem::path before = std::filesystem::current_path();
  // The names must be given relative to this folder: with a full path each field would begin with
  // the path, and the character under test would no longer come first.
  std::filesystem::current_path(scratch_.path());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scratch_.write(c.name, kGeographic);
    // The "--" ends the options; without it "-2.prj" would be read as an option instead of a file.
    const ToolRun csv = testsupport::runTool({"--format", "csv", "--", c.name});
    // Drops the header, which ends at the first newline. If the output holds none, find gives
    // npos, npos + 1 wraps to 0 and the whole output is compared, so the check fails without an
    // exception.
    EXPECT_EQ(csv.out.substr(csv.out.find('\n') + 1), c.csv + rest);
    const ToolRun tsv = testsupport::runTool({"--format", "tsv", "--", c.name});
    EXPECT_EQ(tsv.out.substr(tsv.out.find('\n') + 1),
              c.tsv +
                  "\tconverted\tEPSG\t4326\tWGS 84\t\t\t\t\t\t\t\t\tas written\tEPSG\t4326\tWGS "
                  "84\tyes\tno\t\t\n");
  }
  std::filesystem::current_path(before);
}

// Runs each command against four kinds of bad output: a full device, a closed descriptor, a pipe
// without a reader, and the same pipe with SIGPIPE ignored. The commands cover every output format
// and the options that print without reading a file, since each has to notice the failure.
TEST_F(Scripting, FailedWritesAreErrors) {
  const std::vector<std::vector<std::string>> commands = {
      {at("@/good.prj")},
      {"--json", at("@/good.prj"), at("@/utm.prj")},
      {"--format", "tsv", at("@/good.prj")},
      {"--format", "csv", at("@/vertcs.prj")},
      {"--projections"},
      {"--name-of", "0"},
      {"--version"},
      {"--help"},
  };
  // Linux's /dev/full opens normally and fails each write with ENOSPC. Output that sits in a
  // buffer meets the error only when it is flushed, so a tool that doesn't check its last flush
  // would report success.
  const int full = open("/dev/full", O_WRONLY);
  // Has to stop the test here: a failed open gives -1, which the runner takes to mean a closed
  // standard output, and the check for a full device would then test something else.
  ASSERT_GE(full, 0);
  for (const auto& arguments : commands) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    const ToolRun toFull = testsupport::runToolWritingTo(arguments, full);
    // The failed write outranks the result for the files: vertcs.prj alone would give status 1,
    // but here it must be 2.
    EXPECT_EQ(toFull.status, 2);
    // Searches instead of comparing, so that other text on standard error, such as the tally of a
    // run with two files, doesn't fail the check.
    EXPECT_NE(toFull.err.find("prjimport: cannot write standard output: No space left on "
                              "device\n"),
              std::string::npos)
        << toFull.err;

    // With -1 the tool starts with its standard output closed, so its writes fail with EBADF, "Bad
    // file descriptor".
    const ToolRun toClosed = testsupport::runToolWritingTo(arguments, -1);
    EXPECT_EQ(toClosed.status, 2);
    EXPECT_NE(toClosed.err.find("prjimport: cannot write standard output: Bad file descriptor\n"),
              std::string::npos)
        << toClosed.err;

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // Must come before the tool starts. While any read end is open, the short output would fit
    // into the pipe's buffer and the write would succeed, with no SIGPIPE.
    close(ends[0]);  // the reader has gone
    const ToolRun killed = testsupport::runToolWritingTo(arguments, ends[1]);
    // The default action of SIGPIPE ends the process, so there is a signal to check and not an
    // exit status. This is how a command behaves when "head" closes the pipe early.
    EXPECT_EQ(killed.signal, SIGPIPE);
    EXPECT_EQ(killed.err, "");
    // The last argument makes the tool run with SIGPIPE ignored. The write then returns EPIPE and
    // the tool goes on to exit by itself: status 2, but without the "cannot write" message that
    // the full device and the closed descriptor produce.
    const ToolRun ignoring = testsupport::runToolWritingTo(arguments, ends[1], true);
    EXPECT_EQ(ignoring.status, 2);
    EXPECT_EQ(ignoring.err.find("cannot write"), std::string::npos) << ignoring.err;
    // Closed once per command, after both runs have used it, so that descriptors don't pile up
    // over the loop.
    close(ends[1]);
  }
  close(full);
}

// A FIFO named on the command line is read to its end, as cat reads it.
TEST_F(Scripting, FifoIsReadToItsEnd) {
  const std::string fifo = scratch_.path() + "/pipe.prj";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO for writing blocks until a reader opens it, and runTool returns only when the
  // tool has ended. The writer therefore needs a thread of its own; done one after the other, the
  // two would wait forever.
  std::thread writer([&] {
    const int fd = open(fifo.c_str(), O_WRONLY);
    if (fd < 0) return;
    // In pieces, so that the reader sees several reads.
    for (std::size_t at = 0; at < kUtm32.size(); at += 50) {
      // The last piece may be shorter: a text of 120 bytes would go out as 50, 50 and 20.
      const std::size_t n = std::min<std::size_t>(50, kUtm32.size() - at);
      if (write(fd, kUtm32.data() + at, n) != static_cast<ssize_t>(n)) break;
      std::this_thread::yield();
    }
    // The reader sees the end of the file only when the last writer closes. Without this the tool
    // would keep waiting for more input.
    close(fd);
  });
  const ToolRun r = testsupport::runTool({"--json", fifo});
  // Joined before any ASSERT, because a failed one returns from the test, and destroying a thread
  // that is still joinable ends the whole program.
  writer.join();
  ASSERT_EQ(r.status, 0) << r.err;
  // The code shows that the pieces were put together in full; a tool that stopped after its first
  // read would have only the start of the text.
  EXPECT_EQ(jsonLines(r.out).at(0)["crs"]["code"], 32632);

  // Beyond the limit, a FIFO is refused like any input.
  signal(SIGPIPE, SIG_IGN);  // the writer's end of the FIFO closes under it
  // Writes until the tool refuses and closes its end. With SIGPIPE ignored the next write then
  // returns -1, which ends the loop; under the default action the signal would kill the test
  // program.
  std::thread endless([&] {
    const int fd = open(fifo.c_str(), O_WRONLY);
    if (fd < 0) return;
    // The limit is about size, so the content can be plain spaces. At 4096 bytes a block, 24
    // blocks make 98304 bytes and the 25th passes the 100000 allowed.
    const std::string block(4096, ' ');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    close(fd);
  });
  const ToolRun bounded = testsupport::runTool({"--max-size", "100000", fifo});
  endless.join();
  // Restored only after the join, since the writer may still be running into the closed FIFO until
  // then. An ignored signal is also inherited by programs started later, which could hide the
  // SIGPIPE that FailedWritesAreErrors expects.
  signal(SIGPIPE, SIG_DFL);
  EXPECT_EQ(bounded.status, 2);
  // A single file in the summary format, so the message stands alone: no tally and no usage hint.
  EXPECT_EQ(bounded.err, "prjimport: " + fifo + ": larger than 100000 bytes\n");
}

}  // namespace
