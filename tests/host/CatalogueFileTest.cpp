#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "hostref/Catalogue.h"

namespace hostref {
// The image of tests/fixtures/image-catalogue.tsv, compiled at build time.
const CatalogueImage& fixtureCatalogueImage();
}  // namespace hostref

namespace {

// A small valid catalogue that other tests extend by appending lines, so its codes 7030, 6326,
// 4326 and 32632 must stay and its last line must keep its line end. Each record comes after those
// it refers to. Projection type 0 names two parameters, which is why the projected record ends in
// two values, 500000 and 0. Fields are split by tabs, since names hold spaces.
const std::string kGood =
    "# comment\n"
    "\n"
    "spheroid\t7030\tS WGS1984\t6378137\t298.257223563\n"
    "datum\t6326\tD WGS 1984\t7030\n"
    "datum\t9000\tD Bare\n"
    "datum\t9001\tD Bare Too\t\n"
    "geographic\t4326\tGCS WGS 1984\t6326\tGreenwich\t0\tDegree\t0.0174532925199433\n"
    "projection\t0\tFalse_Easting\tFalse_Northing\n"
    "projection\t9\n"
    "projected\t32632\tWGS 1984 UTM Zone 32N\t4326\t0\tMeter\t1\t500000\t0\n";

// The comment line and the blank line must leave no row behind, so each table holds just the
// records written for it.
TEST(CatalogueFile, ReadsEveryRecordKindInFileOrder) {
  const auto c = hostref::parseCatalogue(kGood, "good.tsv");
  ASSERT_EQ(c->spheroids().size(), 1u);
  EXPECT_EQ(c->spheroids()[0].name, "S WGS1984");
  // Compared exactly, not within a tolerance: the parser must give the same double as the C++
  // literal with these digits.
  EXPECT_EQ(c->spheroids()[0].inverseFlattening, 298.257223563);
  ASSERT_EQ(c->datums().size(), 3u);
  EXPECT_EQ(c->datums()[0].spheroidCode, 7030);
  // Datum 9000 leaves out the spheroid field and datum 9001 has it but empty. Both forms mean that
  // no spheroid is given, which the row shows as code -1.
  EXPECT_EQ(c->datums()[1].spheroidCode, -1);
  EXPECT_EQ(c->datums()[2].spheroidCode, -1);
  ASSERT_EQ(c->geographic().size(), 1u);
  EXPECT_EQ(c->geographic()[0].unitAngle, 0.0174532925199433);
  ASSERT_EQ(c->image.projectionTypes.size, 2u);
  // Stops the test on a null result, since the lines after it look through the pointer.
  ASSERT_NE(c->projectionTypeByCode(0), nullptr);
  EXPECT_EQ(c->projectionTypeByCode(0)->parameterCount, 2);
  EXPECT_EQ(c->projectionTypeByCode(0)->parameterName[1], "False_Northing");
  ASSERT_NE(c->projectionTypeByCode(9), nullptr);
  // A projection type may name no parameters at all: the record for type 9 ends right after its
  // code and is still found.
  EXPECT_EQ(c->projectionTypeByCode(9)->parameterCount, 0);
  ASSERT_EQ(c->projected.all().size(), 1u);
  EXPECT_EQ(c->projected.all()[0].parameter[0], 500000.0);
}

// Aliases, further definitions and about records, in any order after their records: every
// alias follows every record of its table.
TEST(CatalogueFile, ReadsAliasesDefinitionsAndAbout) {
  // The text deliberately mixes the order: the aliases come before the definition, and a new datum
  // record, 6269, comes last of all. The parser therefore cannot simply append rows as it meets
  // the lines.
  const std::string text = kGood +
                           "alias\tgeographic\t4326\tGCS WGS 84\n"
                           "alias\tdatum\t6326\tWGS 1984\n"
                           "alias\tprojected\t32632\tWGS 84 / UTM zone 32N\n"
                           "definition\t32632\t4326\tMeter\t1\t500000.001\t0\n"
                           "about\tprojected\t32632\tEPSG\tlive\tWGS 84 / UTM zone 32N\t"
                           "World - N hemisphere - 6E to 12E\t0\t6\t84\t12\n"
                           "about\tgeographic\t4326\tEPSG\tdeprecated\tWGS 84\n"
                           "datum\t6269\tD North American 1983\t7030\n";
  const auto c = hostref::parseCatalogue(text, "good.tsv");
  // Three datums from kGood, the late record 6269 and one alias make five rows. Row 3 is the late
  // record although its line is the last, and row 4 is the alias although its line came earlier.
  ASSERT_EQ(c->datums().size(), 5u);
  EXPECT_EQ(c->datums()[3].name, "D North American 1983");  // a record before every alias
  EXPECT_FALSE(c->datums()[3].alias);
  EXPECT_EQ(c->datums()[4].name, "WGS 1984");
  EXPECT_TRUE(c->datums()[4].alias);
  EXPECT_EQ(c->datums()[4].code, 6326);
  // An alias row is a full row under another name: it carries the code and the other fields of its
  // record, here spheroid 7030, so a caller can use it without going back to the record.
  EXPECT_EQ(c->datums()[4].spheroidCode, 7030);
  ASSERT_EQ(c->geographic().size(), 2u);
  EXPECT_TRUE(c->geographic()[1].alias);
  EXPECT_EQ(c->geographic()[1].unitAngle, 0.0174532925199433);

  const std::vector<tagPrjCoorSysTable>& projected = c->projected.all();
  // The record and its further definition make two rows. The projected alias adds none: unlike
  // datum and geographic aliases, it is kept apart and asked for through aliasesOf.
  ASSERT_EQ(projected.size(), 2u);
  EXPECT_FALSE(projected[0].otherDefinition);
  EXPECT_TRUE(projected[1].otherDefinition);
  EXPECT_EQ(projected[1].code, 32632);
  // The definition line gives no name, so its row takes the name of the record with the same code,
  // 32632.
  EXPECT_EQ(projected[1].name, "WGS 1984 UTM Zone 32N");
  EXPECT_EQ(projected[1].parameter[0], 500000.001);
  EXPECT_EQ(c->projected.aliasesOf(32632), std::vector<std::string>{"WGS 84 / UTM zone 32N"});
  // Two rows now share code 32632, with 500000.0 and 500000.001 as first value. A lookup by code
  // must give the record's own row, not the further definition.
  EXPECT_EQ(c->projected.byCode(32632)->parameter[0], 500000.0);
  // This lookup gives both rows, the record and its further definition, where byCode gives the
  // record alone.
  EXPECT_EQ(c->projected.of(c->geographicRow(4326)->definitionClass, 0).size(), 2u);
  const hostref::SystemInfo* utm = hostref::systemInfo(*c, 32632, true);
  ASSERT_NE(utm, nullptr);
  EXPECT_EQ(utm->authority, "EPSG");
  EXPECT_FALSE(utm->deprecated);
  // The four numbers of the area are south, west, north and east, here 0, 6, 84 and 12, so east is
  // the last of them.
  ASSERT_TRUE(utm->area.has_value());
  EXPECT_EQ(utm->area->name, "World - N hemisphere - 6E to 12E");
  EXPECT_EQ(utm->area->east, 12.0);
  const hostref::SystemInfo* wgs = hostref::systemInfo(*c, 4326, false);
  ASSERT_NE(wgs, nullptr);
  EXPECT_TRUE(wgs->deprecated);
  // An about record may stop after the name. The area is then absent, which callers must tell
  // apart from a box of zeros.
  EXPECT_FALSE(wgs->area.has_value());
  // The kind is part of the question: 4326 is a geographic code here, so asking for it as a
  // projected one finds nothing.
  EXPECT_EQ(hostref::systemInfo(*c, 4326, true), nullptr);
}

// The authority field gives the authority, and its own code where that is not the
// catalogue's; a system without an about record is a live EPSG one of its record's name.
TEST(CatalogueFile, GivesEachSystemItsAuthorityAndCode) {
  // A catalogue code must lie in 0..65535, so a system whose authority numbers it 104258 is held
  // under a code that fits, 60001, and the authority field carries the real number. The projected
  // line shows that writing out the same code, EPSG:32632, is accepted too.
  const std::string text = kGood +
                           "geographic\t60001\tGCS ITRF 2014\t6326\tGreenwich\t0\tDegree\t"
                           "0.0174532925199433\n"
                           "about\tgeographic\t4326\tEPSG\tlive\tWGS 84\n"
                           "about\tgeographic\t60001\tESRI:104258\tlive\tGCS_ITRF_2014\n"
                           "about\tprojected\t32632\tEPSG:32632\tlive\tWGS 84 / UTM zone 32N\n";
  const auto c = hostref::parseCatalogue(text, "good.tsv");
  struct Case {
    int32_t code;
    bool projected;
    const char* authority;
    int32_t authorityCode;
    const char* name;
  };
  const Case cases[] = {
      {4326, false, "EPSG", 4326, "WGS 84"},
      {60001, false, "ESRI", 104258, "GCS_ITRF_2014"},
      {32632, true, "EPSG", 32632, "WGS 84 / UTM zone 32N"},
  };
  // The code put to systemInfo is the catalogue's, while authorityCode is the one to show to
  // users: 60001 goes in and 104258 comes out.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.code);
    const hostref::SystemInfo* info = hostref::systemInfo(*c, k.code, k.projected);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->authority, k.authority);
    EXPECT_EQ(info->authorityCode, k.authorityCode);
    EXPECT_EQ(info->name, k.name);
    EXPECT_FALSE(info->deprecated);
    EXPECT_TRUE(info->replacedBy.empty());
  }

  // Without about records.
  const auto bare = hostref::parseCatalogue(kGood, "bare.tsv");
  // With nothing said about a system, the answer is still not null: it is filled in from the
  // record, with the catalogue code as the EPSG code and the record's own name, such as "GCS WGS
  // 1984" where an about record gave "WGS 84".
  for (const Case& k : {Case{4326, false, "EPSG", 4326, "GCS WGS 1984"},
                        Case{32632, true, "EPSG", 32632, "WGS 1984 UTM Zone 32N"}}) {
    SCOPED_TRACE(k.code);
    const hostref::SystemInfo* info = hostref::systemInfo(*bare, k.code, k.projected);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->authority, k.authority);
    EXPECT_EQ(info->authorityCode, k.authorityCode);
    EXPECT_EQ(info->name, k.name);
    EXPECT_FALSE(info->deprecated);
    EXPECT_FALSE(info->area.has_value());
  }
  // No such system: nothing to say.
  EXPECT_EQ(hostref::systemInfo(*bare, 32633, true), nullptr);
  // Right codes asked for under the wrong kind. They must give null and not the filled-in answer,
  // which is only for systems the catalogue holds.
  EXPECT_EQ(hostref::systemInfo(*bare, 32632, false), nullptr);
  EXPECT_EQ(hostref::systemInfo(*bare, 4326, true), nullptr);
}

// Replacements of a deprecated system in file order, whatever stands between them, and
// only for that system and kind.
TEST(CatalogueFile, KeepsTheReplacementsOfADeprecatedSystem) {
  // The first replacement line stands before the about record of 2063, and the other two stand
  // after the about records. A replacement is valid only for a system marked deprecated, so that
  // rule can be judged only once the whole text has been read.
  const std::string text = kGood +
                           "projected\t2063\tDabola 1981 UTM Zone 28N\t4326\t0\tMeter\t1\t"
                           "500000\t0\n"
                           "replaced\tprojected\t2063\tEPSG:3461\tDabola 1981 / UTM zone 28N\n"
                           "about\tprojected\t2063\tEPSG\tdeprecated\tDabola / UTM zone 28N\n"
                           "about\tgeographic\t4326\tEPSG\tdeprecated\tWGS 84\n"
                           "replaced\tgeographic\t4326\tESRI:104000\tGCS_Other\n"
                           "replaced\tprojected\t2063\tESRI:102063\tSecond Replacement\n";
  const auto c = hostref::parseCatalogue(text, "good.tsv");
  const hostref::SystemInfo* dabola = hostref::systemInfo(*c, 2063, true);
  ASSERT_NE(dabola, nullptr);
  EXPECT_TRUE(dabola->deprecated);
  // The geographic replacement that stands between the two for 2063 must neither end the list nor
  // join it. The list keeps the order of the lines, 3461 and then 102063, so a caller that offers
  // the first one offers the one written first.
  ASSERT_EQ(dabola->replacedBy.size(), 2u);
  EXPECT_EQ(dabola->replacedBy[0].authority, "EPSG");
  EXPECT_EQ(dabola->replacedBy[0].code, 3461);
  EXPECT_EQ(dabola->replacedBy[0].name, "Dabola 1981 / UTM zone 28N");
  EXPECT_EQ(dabola->replacedBy[1].authority, "ESRI");
  EXPECT_EQ(dabola->replacedBy[1].code, 102063);
  EXPECT_EQ(dabola->replacedBy[1].name, "Second Replacement");
  const hostref::SystemInfo* wgs = hostref::systemInfo(*c, 4326, false);
  ASSERT_NE(wgs, nullptr);
  ASSERT_EQ(wgs->replacedBy.size(), 1u);
  EXPECT_EQ(wgs->replacedBy[0].code, 104000);
  // System 32632 has no about record here, so its filled-in answer must come with an empty list.
  EXPECT_TRUE(hostref::systemInfo(*c, 32632, true)->replacedBy.empty());
}

// What ranks and names a system among others is what its SystemInfo says, read without making it:
// for every system of the embedded catalogue, of both kinds, and for codes it does not hold.
TEST(CatalogueFile, StandingOfEverySystemIsWhatItsInfoSays) {
  const auto c = hostref::embeddedCatalogueContents();
  const hostref::CatalogueImage& image = c->image;
  std::vector<std::pair<int32_t, bool>> systems;
  for (const hostref::image::Geographic& g : image.geographic) systems.emplace_back(g.code, false);
  for (const hostref::image::Projected& p : image.projected) systems.emplace_back(p.code, true);
  for (const hostref::image::About& a : image.abouts) systems.emplace_back(a.code, a.projected);
  // Codes of the other kind, and codes no system has.
  systems.emplace_back(image.geographic[0].code, true);
  systems.emplace_back(image.projected[0].code, false);
  systems.emplace_back(0, false);
  systems.emplace_back(0, true);
  std::size_t deprecated = 0;
  std::size_t esri = 0;
  for (const auto& [code, projected] : systems) {
    SCOPED_TRACE(std::to_string(code) + (projected ? " projected" : " geographic"));
    const hostref::SystemInfo* info = hostref::systemInfo(*c, code, projected);
    const std::optional<hostref::SystemStanding> standing = c->projected.standing(code, projected);
    ASSERT_EQ(standing.has_value(), info != nullptr);
    if (info == nullptr) continue;
    EXPECT_EQ(standing->deprecated, info->deprecated);
    EXPECT_EQ(standing->esri, info->authority == "ESRI");
    EXPECT_EQ(standing->authorityCode, info->authorityCode);
    EXPECT_EQ(standing->name, info->name);
    deprecated += standing->deprecated ? 1 : 0;
    esri += standing->esri ? 1 : 0;
  }
  // The catalogue holds both kinds of standing, so that each field was compared both ways.
  EXPECT_GT(deprecated, 0u);
  EXPECT_GT(esri, 0u);
}

// A geographic record leads to the row its code finds, aliases included, for every record of
// the embedded catalogue.
TEST(CatalogueFile, GeographicRecordLeadsToTheRowOfItsCode) {
  const auto c = hostref::embeddedCatalogueContents();
  std::size_t aliases = 0;
  for (const tagGeoCoorSysTable& record : c->geographic()) {
    SCOPED_TRACE(record.code);
    EXPECT_EQ(c->geographicRowOf(record), c->geographicRow(record.code));
    aliases += record.alias ? 1 : 0;
  }
  EXPECT_GT(aliases, 0u);
}

// A name finds the systems it names by its plain form: records, aliases and other names of
// its kind, catalogue systems first, each once.
TEST(CatalogueFile, FindsTheSystemsANameNames) {
  // The names are chosen to collide once in plain form: "UTM 3x" is an alias of 32633 and "UTM 3X"
  // an other name of ESRI:102100, and "WGS 84" is both an alias of 4326 and an other name of
  // EPSG:4979. The two spellings of EPSG:3857 also fold into one.
  const std::string text = kGood +
                           "projected\t32633\tWGS 1984 UTM Zone 33N\t4326\t0\tMeter\t1\t"
                           "500000\t0\n"
                           "alias\tprojected\t32632\tWGS 84 / UTM zone 32N\n"
                           "alias\tprojected\t32632\tWGS_1984_UTM_Zone_32N\n"
                           "alias\tprojected\t32633\tUTM 3x\n"
                           "alias\tgeographic\t4326\tWGS 84\n"
                           "othername\tprojected\tEPSG:3857\tWGS_84_Pseudo_Mercator\n"
                           "othername\tprojected\tEPSG:3857\tWGS 84 / Pseudo-Mercator\n"
                           "othername\tprojected\tESRI:102100\tUTM 3X\n"
                           "othername\tgeographic\tEPSG:4979\tWGS 84\n";
  const auto c = hostref::parseCatalogue(text, "good.tsv");
  // What each entry names: a catalogue code, or an other name's authority and code.
  const auto named = [&](const std::string& name, bool projected) {
    std::vector<std::string> out;
    // systemsNamed expects a name already in plain form and does its matching on that, so the name
    // goes through plainName first.
    for (const hostref::image::SystemName& n :
         hostref::systemsNamed(*c, hostref::plainName(name), projected)) {
      // An entry is one of two things. A code other than -1 is a catalogue system. With -1 the
      // entry stands for a system the catalogue does not hold, and n.other is then the index of
      // its row in the image's table of other names.
      if (n.code != -1) {
        out.push_back(std::to_string(n.code));
      } else {
        const hostref::image::OtherName& o = c->image.otherNames[n.other];
        // The spelling is added to the result so that the test can tell which of several equal
        // plain names was kept.
        out.push_back((o.esri ? "ESRI:" : "EPSG:") + std::to_string(o.authorityCode) + " " +
                      std::string(c->image.text(o.name)));
      }
    }
    return out;
  };
  using Names = std::vector<std::string>;
  struct Case {
    const char* name;
    bool projected;
    Names codes;
  };
  // The expected lists fix order as well as content: for "UTM_3X" the catalogue system 32633 comes
  // before ESRI:102100. An empty name, and a name known only for the other kind, give an empty
  // list and no error.
  const Case cases[] = {
      {"WGS_1984_UTM_Zone_32N", true, {"32632"}},  // a record and an alias, one entry
      {"wgs 84 / utm zone 32n", true, {"32632"}},
      {"WGS_1984_UTM_Zone_33N", true, {"32633"}},
      {"UTM_3X", true, {"32633", "ESRI:102100 UTM 3X"}},
      {"WGS_84_Pseudo_Mercator", true, {"EPSG:3857 WGS_84_Pseudo_Mercator"}},
      // Two other names of one plain form and code: the first.
      {"WGS 84 / Pseudo-Mercator", true, {"EPSG:3857 WGS_84_Pseudo_Mercator"}},
      {"WGS_84", true, {}},  // a geographic name only
      {"WGS_84", false, {"4326", "EPSG:4979 WGS 84"}},
      {"GCS_WGS_1984", false, {"4326"}},
      {"WGS 1984 UTM Zone 34N", true, {}},
      {"", true, {}},
  };
  for (const Case& k : cases) EXPECT_EQ(named(k.name, k.projected), k.codes) << k.name;
}

// Plain form is lower case, with underscores, hyphens and brackets turned into spaces and none
// left at the ends: "NAD83(HARN)" becomes "nad83 harn", without a trailing space for the closing
// bracket. Passing true also drops a leading "D_", as in "D_WGS_1984" to "wgs 1984"; without it
// the "d" stays.
TEST(CatalogueFile, PlainNamesCompareWhatOtherSoftwareWrites) {
  EXPECT_EQ(hostref::plainName("D_WGS_1984", true), "wgs 1984");
  EXPECT_EQ(hostref::plainName("WGS 1984", true), "wgs 1984");
  EXPECT_EQ(hostref::plainName("  OSGB-1936 ", true), "osgb 1936");
  EXPECT_EQ(hostref::plainName("D_WGS_1984"), "d wgs 1984");
  EXPECT_EQ(hostref::plainName("NAD83(HARN)"), "nad83 harn");
}

TEST(CatalogueFile, PlainFormsCompareWhereTheNameLiesAsTheirTexts) {
  struct Case {
    std::string plain;
    std::string name;
  };
  const Case cases[] = {
      {"wgs 1984", "WGS_1984"},
      {"wgs 1984", "__wgs--1984__"},
      {"wgs 1984", "WGS_19840"},
      {"wgs 1984", "WGS_198"},
      {"wgs 1984", "WGS1984"},
      {"wgs1984", "WGS 1984"},
      {"wgs 1984", "WGS_1984_UTM"},
      {"wgs 1984 utm", "WGS_1984"},
      {"", ""},
      {"", "___"},
      {"", "a"},
      {"a", ""},
      {"a", "__"},
      {"nad83 harn", "NAD83(HARN)"},
      {"nad83 harn", "NAD83(HARN"},
      {"z", "\xe9t\xe9"},
      {"ab", "A\xff B"},
      {"b", "A"},
  };
  const auto sign = [](int n) { return (n > 0) - (n < 0); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plain + " / " + c.name);
    EXPECT_EQ(sign(hostref::comparePlainForm(c.plain, c.name)),
              sign(c.plain.compare(hostref::plainName(c.name))));
    std::string written = "left over";
    hostref::plainName(c.name, written);
    EXPECT_EQ(written, hostref::plainName(c.name));
  }
}

// Numbers must be digits to the end of their field, so a carriage return left on the last field
// would turn "0" into something that is not a number. It has to be taken off with the line end.
TEST(CatalogueFile, AcceptsCrlfLineEnds) {
  EXPECT_EQ(hostref::parseCatalogue("spheroid\t1\tS X\t1\t0\r\n", "crlf")->spheroids().size(), 1u);
}

// Reads the whole file byte for byte: binary mode leaves line ends alone and the stream buffer
// iterators skip no white space. A file that cannot be opened gives an empty string, not an error,
// so callers check for that before they compare anything.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The fields of a row as texts: a text's bytes, a number's value and bits, so that two
// rows compare field by field as the image writer must keep them.
class FieldTexts {
 public:
  // Keeps only a reference, so the image must outlive this object.
  explicit FieldTexts(const hostref::CatalogueImage& image) : image_(image) {}

  // forEachField hands over the fields one by one with their own types, and overload resolution
  // picks the matching add. An array field adds one text for each element, so the result can be
  // longer than the number of fields.
  template <class Row>
  std::vector<std::string> of(const Row& row) const {
    std::vector<std::string> fields;
    hostref::image::forEachField(row, [&](const auto& field) { add(fields, field); });
    return fields;
  }

 private:
  // A text field is only a handle into its image's pool, so it must be looked up in the image the
  // row came from. Comparing the characters lets two images agree even where their pools are laid
  // out differently. The quotes keep a text of digits apart from a number.
  void add(std::vector<std::string>& out, hostref::image::Text t) const {
    out.push_back("\"" + std::string(image_.text(t)) + "\"");
  }
  // The decimal text is there for the reader of a failure, and the bits decide. std::to_string
  // gives six decimals, so 0.0174532925199433 prints as 0.017453 and a change in its last digits
  // would not show. The bits also tell 0.0 from -0.0.
  static void add(std::vector<std::string>& out, double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    out.emplace_back(std::to_string(v) + " (bits " + std::to_string(bits) + ")");
  }
  // Without an overload of its own, a flag would be promoted to int and print as 1 or 0 like a
  // number.
  static void add(std::vector<std::string>& out, bool v) { out.emplace_back(v ? "true" : "false"); }
  static void add(std::vector<std::string>& out, int32_t v) { out.push_back(std::to_string(v)); }
  static void add(std::vector<std::string>& out, uint32_t v) { out.push_back(std::to_string(v)); }
  static void add(std::vector<std::string>& out, int64_t v) { out.push_back(std::to_string(v)); }
  // Takes the array by reference so that its length is known. Without this overload an array of
  // numbers would decay to a pointer, which converts to bool, and every such array would read as
  // "true". It is not static because the elements may be texts, which need the image.
  template <class T, std::size_t N>
  void add(std::vector<std::string>& out, const T (&values)[N]) const {
    for (const T& v : values) add(out, v);
  }

  // The image whose pool the text fields point into.
  const hostref::CatalogueImage& image_;
};

// Two images hold the same tables, row by row and field by field, as the one description of
// the tables and their rows says.
void expectSameImage(const hostref::CatalogueImage& a, const hostref::CatalogueImage& b) {
  // Each image gets its own reader, because a text handle means something only in the image it
  // came from.
  const FieldTexts fieldsOfA(a), fieldsOfB(b);
  hostref::forEachTable(
      [&](const char* table, const auto& x, const auto& y) {
        // The row loop indexes both tables up to x.size, so unequal sizes must stop it. ASSERT_EQ
        // returns from the lambda alone: the failure is recorded, and the tables that follow are
        // still compared.
        ASSERT_EQ(x.size, y.size) << table;
        for (std::size_t i = 0; i < x.size; ++i)
          EXPECT_EQ(fieldsOfA.of(x[i]), fieldsOfB.of(y[i])) << table << " row " << i;
      },
      a, b);
}

// The image built into the library holds what reading the generated file, then the
// hand-kept one, gives.
TEST(CatalogueFile, EmbeddedImageIsTheGeneratedFileThenTheHandKeptOne) {
  const std::string generated = readFile(std::string(PRJ_CATALOGUE_DIR) + "/catalogue.tsv");
  const std::string handKept = readFile(std::string(PRJ_CATALOGUE_DIR) + "/custom.tsv");
  // A wrong directory would give two empty texts. Checking here shows that cause plainly, instead
  // of a long list of differing rows.
  ASSERT_FALSE(generated.empty());
  ASSERT_FALSE(handKept.empty());
  // The two are read as one text, so hand-kept records can refer to generated ones and a code used
  // in both counts as a duplicate. Nothing is put between them: the generated file must end with a
  // line end, or its last record would run into the first hand-kept line.
  const auto read = hostref::parseCatalogue(generated + handKept, "catalogue");
  const hostref::CatalogueImage& embedded = hostref::embeddedCatalogueImage();
  // Two empty images would also be equal, so the comparison proves something only if there are
  // rows.
  EXPECT_GT(embedded.projected.size, 0u);
  expectSameImage(read->image, embedded);
  EXPECT_EQ(hostref::embeddedCatalogueContents()->image.pool, embedded.pool);
}

// Records are added to the embedded catalogue by reading it, written back as text, with the
// added files: written back, it reads as the very same image.
TEST(CatalogueFile, EmbeddedImageWrittenBackReadsAsItself) {
  // With no file named in either argument, what comes back must be the embedded catalogue and
  // nothing else.
  const auto read = hostref::readCatalogueFiles(std::nullopt, {});
  expectSameImage(read->image, hostref::embeddedCatalogueImage());
}

// The compiler writes texts of every byte and numbers at the ends of their range so that
// the library reads them back unchanged (the fixture is compiled at build time).
TEST(CatalogueFile, CompiledImageKeepsEveryByteAndBit) {
  const std::string text = readFile(std::string(PRJ_FIXTURES) + "/image-catalogue.tsv");
  ASSERT_FALSE(text.empty());
  const auto read = hostref::parseCatalogue(text, "image-catalogue.tsv");
  // Both sides start from the same fixture text. One is parsed now and the other went through the
  // image compiler and the C++ compiler, so a difference points at how the image was written out.
  expectSameImage(read->image, hostref::fixtureCatalogueImage());
  const auto c = hostref::parseCatalogue(text, "image-catalogue.tsv");
  ASSERT_GE(c->spheroids().size(), 2u);
  EXPECT_EQ(c->spheroids()[1].name, "S \"Quoted\" back\\slash ?\?= \351t\351");
}

// Each row that refers to a record by code holds that record's row, aliases included.
TEST(CatalogueFile, RowsHoldTheRowsOfTheRecordsTheyReferTo) {
  for (const hostref::CatalogueImage* image :
       {&hostref::embeddedCatalogueImage(), &hostref::fixtureCatalogueImage()}) {
    for (const auto& d : image->datums) {
      // A datum may have no spheroid. Code and row are then both -1, and the row must not be used
      // as an index: cast to an unsigned size, it would become a huge number.
      if (d.spheroidCode == -1) {
        EXPECT_EQ(d.spheroidRow, -1);
        continue;
      }
      ASSERT_GE(d.spheroidRow, 0);
      const auto& s = image->spheroids[static_cast<std::size_t>(d.spheroidRow)];
      EXPECT_EQ(s.code, d.spheroidCode);
      // An alias shares its record's code, so the comparison of codes would pass for either row.
      // This check makes sure the reference leads to the record itself.
      EXPECT_FALSE(s.alias);
    }
    for (const auto& g : image->geographic) {
      // Unlike a datum's spheroid, the datum of a geographic system is required, so there is no -1
      // to allow for and every row must lead to a datum.
      ASSERT_LT(g.datumRow, image->datums.size);
      EXPECT_EQ(image->datums[g.datumRow].code, g.datumCode);
      EXPECT_FALSE(image->datums[g.datumRow].alias);
    }
    for (const auto& p : image->projected) {
      // Further definitions are rows of this table too, and each must lead to the geographic
      // system named on its own line, which may differ from the record's.
      ASSERT_LT(p.geographicRow, image->geographic.size);
      EXPECT_EQ(image->geographic[p.geographicRow].code, p.geoCoorSysCode);
      EXPECT_FALSE(image->geographic[p.geographicRow].alias);
    }
  }
}

// The index of values holds every projected row once at each of its positions, in a run of
// its type and position, and at a linear position of its unit, in order of the value, with
// the row's value and geographic row beside it.
// The keys of the about records are theirs, place for place, and rise as the records do.
TEST(CatalogueFile, AboutKeysAreTheAboutRecordsInOrder) {
  for (const hostref::CatalogueImage* image :
       {&hostref::embeddedCatalogueImage(), &hostref::fixtureCatalogueImage()}) {
    // The loop reads both tables at the same index, so equal sizes come first.
    ASSERT_EQ(image->aboutKeys.size, image->abouts.size);
    EXPECT_GT(image->abouts.size, 0u);
    for (std::size_t i = 0; i < image->abouts.size; ++i) {
      const auto& a = image->abouts[i];
      SCOPED_TRACE("about " + std::to_string(i));
      EXPECT_EQ(image->aboutKeys[i].key, hostref::image::systemKeyOf(a.projected, a.code));
      if (i > 0) {
        // Strictly rising, not merely sorted: equal neighbours would mean two about records for
        // one system, and a search by key could then find either of them.
        EXPECT_LT(image->aboutKeys[i - 1].key, image->aboutKeys[i].key);
      }
    }
  }
  // The kind orders before the code, whatever the code's sign.
  EXPECT_LT(hostref::image::systemKeyOf(false, 2147483647), hostref::image::systemKeyOf(true, -5));
  // Negative codes must sort before positive ones within a kind. A plain cast to unsigned would
  // turn -5 into 4294967291 and put it after 4326, so the key has to allow for the sign.
  EXPECT_LT(hostref::image::systemKeyOf(true, -5), hostref::image::systemKeyOf(true, 4326));
}

// Walks the runs from first to last and ticks off each value in a grid of rows and positions. At
// the end every place a row uses must be ticked exactly once, which catches a value left out as
// well as one entered twice.
TEST(CatalogueFile, IndexOfValuesHoldsEveryValueOnceInOrder) {
  for (const hostref::CatalogueImage* image :
       {&hostref::embeddedCatalogueImage(), &hostref::fixtureCatalogueImage()}) {
    // Finds whether a position of a projection type is a length or an angle from the parameter's
    // name. An unknown type is recorded as a failure, and Angle is returned only so that the walk
    // can go on.
    const auto kindAt = [&](int32_t type, int32_t position) {
      for (const auto& t : image->projectionTypes)
        if (t.type == type) return hostref::kindOfParameter(image->text(t.parameterName[position]));
      ADD_FAILURE() << "no projection type " << type;
      return hostref::ParameterKind::Angle;
    };
    // One counter for each row and position, laid out flat: position 3 of row 2 is at 2 *
    // kMaxProjectionParameters + 3.
    std::vector<int> held(image->projected.size * kMaxProjectionParameters);
    std::size_t values = 0;
    // A row adds as many values as it has parameters, so a row of a type without parameters adds
    // none. The sum is the size the index must have.
    for (const auto& r : image->projected) values += static_cast<std::size_t>(r.parameterCount);
    EXPECT_EQ(image->valueRows.size, values);
    EXPECT_EQ(image->valueKeys.size, values);
    uint32_t next = 0;
    for (std::size_t k = 0; k < image->valueRuns.size; ++k) {
      const auto& run = image->valueRuns[k];
      SCOPED_TRACE("run " + std::to_string(k));
      // The runs lie end to end from 0, without gap or overlap. If the first run holds 5 entries,
      // the second must begin at 5.
      EXPECT_EQ(run.first, next);
      next += run.count;
      // Checked before the inner loop reads the run's entries, so that a wrong count cannot lead
      // it past the end of the tables.
      ASSERT_LE(next, image->valueRows.size);
      if (k > 0) {
        const auto& before = image->valueRuns[k - 1];
        // Runs rise strictly by type, then position, then unit, so no two runs share all three and
        // one group of values is never split over two runs.
        EXPECT_LT(std::make_tuple(before.type, before.position, before.unit),
                  std::make_tuple(run.type, run.position, run.unit));
      }
      const bool linear = kindAt(run.type, run.position) == hostref::ParameterKind::Linear;
      // Below every finite value, so the first entry of a run passes the order check whatever it
      // is. It is set anew for each run, since the order holds only within one.
      double last = -HUGE_VAL;
      for (uint32_t i = run.first; i < run.first + run.count; ++i) {
        const uint32_t row = image->valueRows[i].row;
        ASSERT_LT(row, image->projected.size);
        const auto& r = image->projected[row];
        EXPECT_EQ(r.projectionType, run.type);
        ASSERT_LT(run.position, r.parameterCount);
        // 500000 metres and 500000 feet are different lengths, so linear values of different units
        // must not share a run. Other values are not split by the projected system's unit, and
        // their runs carry 0.0.
        EXPECT_EQ(run.unit, linear ? r.unit : 0.0);
        EXPECT_EQ(image->valueKeys[i].value, r.parameter[run.position]);
        EXPECT_EQ(image->valueRows[i].geographicRow, r.geographicRow);
        // Equal values are allowed: many systems share a false easting such as 500000, and each
        // keeps an entry of its own.
        EXPECT_LE(last, r.parameter[run.position]);
        last = r.parameter[run.position];
        ++held[std::size_t{row} * kMaxProjectionParameters +
               static_cast<std::size_t>(run.position)];
      }
    }
    // The last run must end where the table ends, so no entry lies outside every run.
    EXPECT_EQ(next, image->valueRows.size);
    for (std::size_t row = 0; row < image->projected.size; ++row)
      for (int32_t at = 0; at < image->projected[row].parameterCount; ++at)
        EXPECT_EQ(held[row * kMaxProjectionParameters + static_cast<std::size_t>(at)], 1)
            << "row " << row << " position " << at;
  }
}

// Each bad text names its file, the line that breaks a rule, and the rule.
TEST(CatalogueFile, RejectsEveryBrokenRule) {
  using namespace std::string_literals;
  const std::string sph = "spheroid\t7030\tS WGS1984\t6378137\t298.257223563\n";
  const std::string dat = "datum\t6326\tD WGS 1984\t7030\n";
  const std::string geo = "geographic\t4326\tGCS WGS 1984\t6326\tGreenwich\t0\tDegree\t0.01\n";
  const std::string typ = "projection\t0\tA\tB\n";
  const std::string prj = "projected\t1\tP\t4326\t0\tMeter\t1\t0\t0\n";
  const std::string krovak =
      "unheld\tEPSG:1\tlive\tX\tX\t4326\tKrovak\tMeter\t1\t-\t-\t-\t-\t-\t-\n";
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"sphere\t1\tS X\t1\t0\n", "bad.tsv:1: unknown record kind 'sphere'"},
      {"spheroid 1 S X 1 0\n", "bad.tsv:1: unknown record kind 'spheroid 1 S X 1 0'"},
      // Control bytes and bytes outside UTF-8 are quoted escaped, as the tool shows text.
      {"\x1b[2J\xc2\x9b\xe4\tx\n", "bad.tsv:1: unknown record kind '\\x1b[2J\\u009b\\xe4'"},
      {"spheroid\t1\tS X\r\t1\t0\n",
       "bad.tsv:1: a carriage return stands inside the line; one may only end it"},
      {"spheroid\t1\tS X\t1\t\xe4\n",
       "bad.tsv:1: inverse flattening '\\xe4' is not a finite number"},
      {"\n#\nspheroid\t1\tS X\t1\n",
       "bad.tsv:3: spheroid record needs 4 fields after the kind, has 3"},
      {"spheroid\t1\tS X\t1\t0\t5\n", "bad.tsv:1: spheroid record needs 4 fields"},
      {"spheroid\tone\tS X\t1\t0\n", "bad.tsv:1: spheroid code 'one' is not a 32-bit integer"},
      {"spheroid\t4294967296\tS X\t1\t0\n", "is not a 32-bit integer"},
      {"spheroid\t1\tS X\t6378137m\t0\n",
       "bad.tsv:1: semi-major axis '6378137m' is not a finite number"},
      {"spheroid\t1\tS X\tinf\t0\n", "semi-major axis 'inf' is not a finite number"},
      {"spheroid\t1\tS X\t\t0\n", "semi-major axis '' is not a finite number"},
      {"spheroid\t1\tS X\t0\t0\n", "semi-major axis must be above 0"},
      {"spheroid\t1\tS X\t1\t-1\n", "inverse flattening must not be below 0"},
      {"spheroid\t1\t\t1\t0\n", "bad.tsv:1: spheroid name is empty"},
      {sph + sph, "bad.tsv:2: duplicate spheroid code 7030"},
      {"datum\t70000\tD X\n", "bad.tsv:1: datum code 70000 is outside 0..65535"},
      {"datum\t-1\tD X\n", "datum code -1 is outside 0..65535"},
      {"datum\t1\n", "datum record needs 2 to 3 fields after the kind, has 1"},
      {sph + dat + dat, "bad.tsv:3: duplicate datum code 6326"},
      {"datum\t1\tD X\t7030\n", "bad.tsv:1: datum refers to unknown spheroid 7030"},
      {sph + dat + "geographic\t65536\tG\t6326\tGreenwich\t0\tDegree\t0.01\n",
       "bad.tsv:3: geographic code 65536 is outside 0..65535"},
      {sph + dat + "geographic\t1\tG\t6326\tGreenwich\t0\tDegree\n",
       "geographic record needs 7 fields"},
      {sph + geo, "bad.tsv:2: geographic system refers to unknown datum 6326"},
      {sph + dat + geo + geo, "bad.tsv:4: duplicate geographic code 4326"},
      {"projection\tx\n", "bad.tsv:1: projection type 'x' is not a 32-bit integer"},
      {"projection\t0\tA\tB\tC\tD\tE\tF\tG\tH\tI\n", "projection record needs 1 to 9 fields"},
      {"projection\t0\tA\t\n", "bad.tsv:1: parameter name is empty"},
      {typ + typ, "bad.tsv:2: duplicate projection code 0"},
      {sph + dat + geo + typ + "projected\t1\tP\t4326\t0\tMeter\t1\t0\n",
       "bad.tsv:5: projected system has 1 values, its projection type names 2"},
      {sph + dat + geo + typ + "projected\t1\tP\t4326\t7\tMeter\t1\t0\t0\n",
       "bad.tsv:5: projected system refers to unknown projection type 7"},
      {sph + dat + geo + typ + "projected\t1\tP\t4000\t0\tMeter\t1\t0\t0\n",
       "bad.tsv:5: projected system refers to unknown geographic system 4000"},
      {sph + dat + geo + typ + "projected\t1\tP\t4326\t0\tMeter\tone\t0\t0\n",
       "bad.tsv:5: unit factor 'one' is not a finite number"},
      {sph + dat + geo + typ + "projected\t1\tP\t4326\t0\tMeter\n",
       "projected record needs 6 to 14"},
      {sph + dat + geo + typ + "projected\t1\tP\t4326\t0\tMeter\t1\t0\t0\n" +
           "projected\t1\tQ\t4326\t0\tMeter\t1\t0\t0\n",
       "bad.tsv:6: duplicate projected code 1"},
      {sph + "alias\tellipsoid\t7030\tS X\n",
       "bad.tsv:2: alias of unknown kind 'ellipsoid' (spheroid, datum, geographic or projected)"},
      {sph + "alias\tdatum\t6326\tD X\n", "bad.tsv:2: alias of unknown datum 6326"},
      {sph + "alias\tspheroid\t7030\t\n", "bad.tsv:2: alias name is empty"},
      {sph + dat + geo + typ + prj + "alias\tprojected\t2\tQ\n",
       "bad.tsv:6: alias of unknown projected 2"},
      {sph + dat + geo + typ + prj + "definition\t2\t4326\tMeter\t1\t0\t0\n",
       "bad.tsv:6: definition of unknown projected system 2"},
      {sph + dat + geo + typ + prj + "definition\t1\t4326\tMeter\t1\t0\n",
       "bad.tsv:6: projected system has 1 values, its projection type names 2"},
      {sph + dat + geo + typ + prj + "definition\t1\t4000\tMeter\t1\t0\t0\n",
       "bad.tsv:6: projected system refers to unknown geographic system 4000"},
      {sph + dat + geo + "about\tgeographic\t4326\tOGC\tlive\tWGS 84\n",
       "bad.tsv:4: authority 'OGC' is neither EPSG nor ESRI"},
      {sph + dat + geo + "about\tgeographic\t4326\tEPSG\tgone\tWGS 84\n",
       "bad.tsv:4: status 'gone' is neither live nor deprecated"},
      {sph + dat + geo + "about\tgeographic\t4000\tEPSG\tlive\tX\n",
       "bad.tsv:4: about unknown geographic system 4000"},
      {sph + dat + geo + "about\tprojected\t4326\tEPSG\tlive\tX\n",
       "bad.tsv:4: about unknown projected system 4326"},
      {sph + dat + geo + "about\tgeographic\t4326\tEPSG\tlive\tX\tWorld\t90\t0\t-90\t0\n",
       "bad.tsv:4: area latitudes must lie in -90..90, south first"},
      {sph + dat + geo + "about\tgeographic\t4326\tEPSG\tlive\tX\tWorld\n",
       "bad.tsv:4: about record needs 5 fields after the kind, or 10 with an area, has 6"},
      // Systems of a projection the host has no type for.
      {sph + dat + geo + "unheld\tEPSG:1\tlive\tX\tX\t4000\tKrovak\tMeter\t1\t-\t-\t-\t-\t-\t-\n",
       "bad.tsv:4: unheld system refers to unknown geographic system 4000"},
      {sph + dat + geo + "unheld\tEPSG\tlive\tX\tX\t4326\tKrovak\tMeter\t1\t-\t-\t-\t-\t-\t-\n",
       "bad.tsv:4: an unheld system needs its authority's code: EPSG:N or ESRI:N"},
      {sph + dat + geo +
           "unheld\tEPSG:1\tlive\tX\tX\t4326\tKrovak\tMeter\t1\t-\t-\t-\t-\t-\t-\tAzimuth\n",
       "bad.tsv:4: an unheld parameter needs its name and its value"},
      {sph + dat + geo + "unheld\tEPSG:1\tgone\tX\tX\t4326\tKrovak\tMeter\t1\t-\t-\t-\t-\t-\t-\n",
       "bad.tsv:4: status 'gone' is neither live nor deprecated"},
      {sph + dat + geo +
           "unheld\tEPSG:1\tlive\tX\tX\t4326\tKrovak\tMeter\t1\tEPSG\t-\t-\t-\t-\t-\n",
       "bad.tsv:4: a replacement needs its authority's code: EPSG:N or ESRI:N"},
      {sph + dat + geo + "unheld\tEPSG:1\tlive\tX\tX\t4326\tKrovak\tMeter\t1\t-\tW\t9\t0\t-9\t0\n",
       "bad.tsv:4: area latitudes must lie in -90..90, south first"},
      {sph + dat + geo + "unheld\tEPSG:1\tlive\tX\tX\t4326\tKrovak\tMeter\t1\t-\t-\t-\t-\t-\n",
       "bad.tsv:4: unheld record needs 14 to 38 fields after the kind, has 13"},
      // Codes the host's objects hold with meanings of their own.
      {"spheroid\t-1\tS X\t1\t0\n",
       "bad.tsv:1: spheroid code -1 is reserved: the host's objects hold it for no code"},
      {"spheroid\t999\tS X\t1\t0\n",
       "bad.tsv:1: spheroid code 999 is reserved: the host's objects hold it for a system built "
       "from a file's own numbers"},
      {sph + "datum\t999\tD X\t7030\n", "bad.tsv:2: datum code 999 is reserved"},
      {sph + dat + "geographic\t999\tG\t6326\tGreenwich\t0\tDegree\t0.01\n",
       "bad.tsv:3: geographic code 999 is reserved"},
      {sph + dat + geo + typ + "projected\t-1\tP\t4326\t0\tMeter\t1\t0\t0\n",
       "bad.tsv:5: projected code -1 is reserved"},
      {sph + dat + geo + typ + "projected\t999\tP\t4326\t0\tMeter\t1\t0\t0\n",
       "bad.tsv:5: projected code 999 is reserved"},
      // Axes and units above 0.
      {"spheroid\t1\tS X\t-6378137\t0\n", "bad.tsv:1: semi-major axis must be above 0"},
      {sph + dat + "geographic\t1\tG\t6326\tGreenwich\t0\tDegree\t0\n",
       "bad.tsv:3: unit factor must be above 0"},
      {sph + dat + "geographic\t1\tG\t6326\tGreenwich\t0\tDegree\t-0.01\n",
       "bad.tsv:3: unit factor must be above 0"},
      {sph + dat + geo + typ + "projected\t1\tP\t4326\t0\tMeter\t0\t0\t0\n",
       "bad.tsv:5: unit factor must be above 0"},
      {sph + dat + geo + typ + prj + "definition\t1\t4326\tMeter\t-1\t0\t0\n",
       "bad.tsv:6: unit factor must be above 0"},
      // Area boxes on the globe.
      {sph + dat + geo + "about\tgeographic\t4326\tEPSG\tlive\tX\tWorld\t-91\t0\t0\t0\n",
       "bad.tsv:4: area latitudes must lie in -90..90, south first"},
      {sph + dat + geo + "about\tgeographic\t4326\tEPSG\tlive\tX\tWorld\t0\t0\t90.5\t0\n",
       "bad.tsv:4: area latitudes must lie in -90..90, south first"},
      {sph + dat + geo + "about\tgeographic\t4326\tEPSG\tlive\tX\tWorld\t0\t-181\t1\t0\n",
       "bad.tsv:4: area longitudes must lie in -180..180"},
      {sph + dat + geo + "about\tgeographic\t4326\tEPSG\tlive\tX\tWorld\t0\t0\t1\t180.5\n",
       "bad.tsv:4: area longitudes must lie in -180..180"},
      // NUL bytes, which would end a name where the host reads it.
      {"spheroid\t1\tS X\0Y\t1\t0\n"s, "bad.tsv:1: spheroid name holds a NUL byte"},
      {sph + dat + "geographic\t1\tG\t6326\tGreen\0wich\t0\tDegree\t0.01\n"s,
       "bad.tsv:3: prime meridian name holds a NUL byte"},
      {sph + "alias\tspheroid\t7030\t\0\n"s, "bad.tsv:2: alias name holds a NUL byte"},
      {sph + dat + geo + "about\tgeographic\t4326\tEPSG\tlive\tX\tW\0\t0\t0\t1\t1\n"s,
       "bad.tsv:4: area name holds a NUL byte"},
      // Authorities with codes of their own, replacements and other names.
      {sph + dat + geo + "about\tgeographic\t4326\tEPSG:\tlive\tX\n",
       "bad.tsv:4: authority code '' is not a 32-bit integer"},
      {sph + dat + geo + "about\tgeographic\t4326\tESRI:104x\tlive\tX\n",
       "bad.tsv:4: authority code '104x' is not a 32-bit integer"},
      {sph + dat + geo + "about\tgeographic\t4326\tESRI:0\tlive\tX\n",
       "bad.tsv:4: authority code 0 must be above 0"},
      {sph + dat + geo + "about\tgeographic\t4326\tOGC:84\tlive\tX\n",
       "bad.tsv:4: authority 'OGC:84' is neither EPSG nor ESRI"},
      {sph + dat + geo + "about\tgeographic\t4326\tEPSG\tdeprecated\tX\n" +
           "replaced\tgeographic\t4326\tEPSG\tY\n",
       "bad.tsv:5: a replacement needs its authority's code: EPSG:N or ESRI:N"},
      {sph + dat + geo + "about\tgeographic\t4326\tEPSG\tdeprecated\tX\n" +
           "replaced\tgeographic\t4326\tEPSG:4\n",
       "bad.tsv:5: replaced record needs 4 fields after the kind, has 3"},
      {sph + dat + geo + "about\tgeographic\t4326\tEPSG\tdeprecated\tX\n" +
           "replaced\tgeographic\t4326\tEPSG:4\t\n",
       "bad.tsv:5: replacement name is empty"},
      {sph + dat + geo + "replaced\tdatum\t6326\tEPSG:4\tY\n",
       "bad.tsv:4: replaced of unknown kind 'datum' (geographic or projected)"},
      {sph + dat + geo + "replaced\tgeographic\t4326\tEPSG:4\tY\n",
       "bad.tsv:4: replacement of a geographic system without an about record: 4326"},
      {sph + dat + geo + "replaced\tprojected\t4326\tEPSG:4\tY\n" +
           "about\tgeographic\t4326\tEPSG\tdeprecated\tX\n",
       "bad.tsv:4: replacement of a projected system without an about record: 4326"},
      {sph + dat + geo + "replaced\tgeographic\t4326\tEPSG:4\tY\n" +
           "about\tgeographic\t4326\tEPSG\tlive\tX\n",
       "bad.tsv:4: replacement of the live geographic system 4326 (its about record says live)"},
      {"othername\tprojected\tEPSG\tWGS 84 / Pseudo-Mercator\n",
       "bad.tsv:1: an other name needs its authority's code: EPSG:N or ESRI:N"},
      {"othername\tvertical\tEPSG:5703\tNAVD88 height\n",
       "bad.tsv:1: othername of unknown kind 'vertical' (geographic or projected)"},
      {"othername\tprojected\tEPSG:3857\n",
       "bad.tsv:1: othername record needs 3 fields after the kind, has 2"},
      {"othername\tprojected\tEPSG:3857\t\n", "bad.tsv:1: other name is empty"},
      // Boxes of areas of use in a system's own coordinates.
      {sph + dat + geo + typ + prj + "extent\t2\t0\t0\t1\t1\n",
       "bad.tsv:6: extent of unknown projected system 2"},
      {sph + dat + geo + typ + prj + "extent\t1\t0\t0\t1\n",
       "bad.tsv:6: extent record needs 5 fields after the kind, has 4"},
      {sph + dat + geo + typ + prj + "extent\t1\t0\t0\tnan\t1\n",
       "bad.tsv:6: xmax 'nan' is not a finite number"},
      {sph + dat + geo + typ + prj + "extent\t1\t5\t0\t1\t1\n",
       "bad.tsv:6: an extent needs xmin below xmax and ymin below ymax"},
      {sph + dat + geo + typ + prj + "extent\t1\t0\t1\t1\t1\n",
       "bad.tsv:6: an extent needs xmin below xmax and ymin below ymax"},
      {sph + dat + geo + typ + prj + "extent\t1\t0\t0\t1\t1\n" + "extent\t1\t0\t0\t2\t2\n",
       "bad.tsv:7: duplicate extent of projected system 1"},
      {sph + dat + geo + krovak + "unheldextent\tEPSG:2\t0\t0\t1\t1\n",
       "bad.tsv:5: extent of unknown unheld system EPSG:2"},
      {sph + dat + geo + krovak + "unheldextent\tEPSG\t0\t0\t1\t1\n",
       "bad.tsv:5: an unheld extent needs its authority's code: EPSG:N or ESRI:N"},
      {sph + dat + geo + krovak + "unheldextent\tEPSG:1\t0\t0\t1\n",
       "bad.tsv:5: unheldextent record needs 5 fields after the kind, has 4"},
      {sph + dat + geo + krovak + "unheldextent\tEPSG:1\t0\t3\t1\t1\n",
       "bad.tsv:5: an extent needs xmin below xmax and ymin below ymax"},
      {sph + dat + geo + krovak + "unheldextent\tEPSG:1\t0\t0\t1\t1\n" +
           "unheldextent\tEPSG:1\t0\t0\t2\t2\n",
       "bad.tsv:6: duplicate extent of unheld system EPSG:1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      hostref::parseCatalogue(c.text, "bad.tsv");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const hostref::CatalogueError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << "got: " << e.what() << "\nwanted: " << c.message;
    }
  }
}

// The two paths fail at different steps. The first cannot be opened. The second is a directory,
// which on Linux can be opened for reading and fails only when read, so a reader that checked the
// opening alone would take it for an empty catalogue.
TEST(CatalogueFile, UnreadableFileIsACatalogueError) {
  EXPECT_THROW(hostref::readCatalogueFile("/nonexistent/catalogue.tsv"), hostref::CatalogueError);
  EXPECT_THROW(hostref::readCatalogueFile("."), hostref::CatalogueError);
}

}  // namespace
