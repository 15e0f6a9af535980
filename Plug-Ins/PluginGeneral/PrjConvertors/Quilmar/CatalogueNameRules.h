// How the readers compare a name the file writes with the names of a catalogue table: the
// form each side is read in. The readers and the index they look names up in follow these
// rules, and the reference tool prints them for the scripts that write catalogues.
#pragma once

#include <array>
#include <string_view>

namespace prjcursor {

// How a reader reads a catalogue record's name before comparing it with the file's.
enum class CatalogueNameForm {
  Whole,                // the name as it stands
  WithoutFirstWord,     // without its first word, through its first space, when it has one
  SpacesAsUnderscores,  // every space read as "_"
};

// How one table's names are compared. Every comparison ignores ASCII case.
struct CatalogueNameRule {
  std::string_view table;          // "geographic", "datum" or "spheroid"
  CatalogueNameForm record;        // how a record's name is read
  std::string_view firstWordEnds;  // the file's name loses its first word, through the first
                                   // of these characters; empty: it keeps it
  bool underscoresAsSpaces;        // the file's "_" are read as spaces
  std::string_view dropped;        // characters left out of the file's name
  std::string_view prefix;         // written in front of what remains of the file's name
  std::string_view recordWord;     // the first word a record's name carries in front of the
                                   // words compared, when it is read without its first word
};

// A GEOGCS's name: "GCS_WGS_1984" is found as "GCS WGS 1984", both read as "WGS 1984".
inline constexpr CatalogueNameRule kGeographicNames{
    "geographic", CatalogueNameForm::WithoutFirstWord, " _", true, "", "", "GCS"};
// A DATUM's name: "D_WGS_1984" is found as "D WGS 1984", read as "D_WGS_1984".
inline constexpr CatalogueNameRule kDatumNames{
    "datum", CatalogueNameForm::SpacesAsUnderscores, "", false, "", "", ""};
// A SPHEROID's name: "WGS_1984" is found as "S WGS1984".
inline constexpr CatalogueNameRule kSpheroidNames{
    "spheroid", CatalogueNameForm::Whole, "", false, "_", "S ", ""};

inline constexpr std::array<CatalogueNameRule, 3> kCatalogueNameRules{kGeographicNames, kDatumNames,
                                                                      kSpheroidNames};

}  // namespace prjcursor
