#include "FirstRecordIndex.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "TextCursor.h"

namespace {

using namespace prjcursor;

struct Named {
  int code;
  CString name;
};

// The walk the index stands for: the first record whose name, read in the form, equals
// wanted ignoring ASCII case.
const Named* firstByWalk(const std::vector<Named>& table, CatalogueNameForm form,
                         const CString& wanted) {
  for (const Named& record : table) {
    CString name = record.name;
    if (form == CatalogueNameForm::WithoutFirstWord) skipThrough(name, ' ');
    if (form == CatalogueNameForm::SpacesAsUnderscores) name.Replace(' ', '_');
    if (name.CompareNoCase(wanted) == 0) return &record;
  }
  return nullptr;
}

TEST(FirstRecordIndex, FindsWhatTheWalkFromTheFirstRecordFinds) {
  const std::string longName(70, 'x');
  const std::vector<Named> table = {
      {1, "GCS WGS 1984"},
      {2, "gcs wgs 1984"},  // same name ignoring case: the first stays
      {3, "D WGS 1984"},
      {4, "D_WGS_1984"},
      {5, "NoSpace"},
      {6, ""},
      {7, "GCS "},
      {8, CString(("A " + longName).c_str())},
      {9, CString(("B " + longName + "y").c_str())},  // another long length, same bucket
      {10, CString(("C " + longName).c_str())},
      {11, "S WGS84"},
      {12, "s wgs84"},
      {13, "GCS A 1984"},  // a space just before "1984", and an earlier one
      {14, "X 1984"},
      {15, " Lead"},  // an empty first word
      // Keys of one length that end alike and differ only before their last dozen
      // characters, and one that differs in its last character.
      {16, "GCS Alpha_Datum_of_the_Year_1983"},
      {17, "GCS Omega_Datum_of_the_Year_1983"},
      {18, "GCS Alpha_Datum_of_the_Year_1984"},
  };
  const std::string longY = longName + "y";
  const char* const wanted[] = {"WGS 1984",
                                "wgs 1984",
                                "WGS_1984",
                                "D_WGS_1984",
                                "d wgs 1984",
                                "D WGS 1984",
                                "nospace",
                                "",
                                "GCS",
                                longName.c_str(),
                                longY.c_str(),
                                "S WGS84",
                                "S_WGS84",
                                "WGS",
                                "absent name",
                                "1984",
                                "A 1984",
                                "lead",
                                " lead",
                                "Omega_Datum_of_the_Year_1983",
                                "alpha datum_of_the_year_1983",
                                "Alpha_Datum_of_the_Year_1984",
                                "Gamma_Datum_of_the_Year_1983"};
  // A table's first lookup walks the table and later ones read the buckets of their lengths:
  // one index for every name, and a new index for each name, take both ways for every name.
  for (const bool newIndexEachName : {false, true}) {
    for (CatalogueNameForm form : {CatalogueNameForm::Whole, CatalogueNameForm::WithoutFirstWord,
                                   CatalogueNameForm::SpacesAsUnderscores}) {
      FirstRecordIndex<Named> shared(form);
      for (const char* w : wanted) {
        FirstRecordIndex<Named> own(form);
        FirstRecordIndex<Named>& index = newIndexEachName ? own : shared;
        const Named* expected = firstByWalk(table, form, w);
        const Named* found = index.find(table, w);
        EXPECT_EQ(found, expected)
            << "form " << static_cast<int>(form) << ", wanted \"" << w << "\": found "
            << (found ? found->code : 0) << ", walk finds " << (expected ? expected->code : 0);
        // The wanted text with "_" read as spaces finds what the walk finds for the text with
        // its underscores replaced.
        CString replaced = w;
        replaced.Replace('_', ' ');
        const Named* expectedReplaced = firstByWalk(table, form, replaced);
        const Named* foundReadAs = index.find(
            table, std::string_view(w), FirstRecordIndex<Named>::WantedForm::UnderscoresAsSpaces);
        EXPECT_EQ(foundReadAs, expectedReplaced)
            << "form " << static_cast<int>(form) << ", wanted \"" << w << "\" read with spaces";
      }
    }
  }
}

TEST(FirstRecordIndex, ReadsAnotherTableAfresh) {
  const std::vector<Named> first = {{1, "S Clarke 1866"}};
  const std::vector<Named> second = {{2, "S Airy 1830"}, {3, "S Clarke 1866"}};
  const std::vector<Named> empty;
  FirstRecordIndex<Named> index(CatalogueNameForm::Whole);
  ASSERT_NE(index.find(first, "s clarke 1866"), nullptr);
  EXPECT_EQ(index.find(first, "s clarke 1866")->code, 1);
  EXPECT_EQ(index.find(first, "S Airy 1830"), nullptr);
  ASSERT_NE(index.find(second, "S Airy 1830"), nullptr);
  EXPECT_EQ(index.find(second, "S Airy 1830")->code, 2);
  EXPECT_EQ(index.find(second, "S CLARKE 1866")->code, 3);
  EXPECT_EQ(index.find(empty, "S Airy 1830"), nullptr);
}

}  // namespace
