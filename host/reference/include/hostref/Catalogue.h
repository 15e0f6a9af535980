// The reference host's catalogue: its contents, the catalogue file format that holds them,
// and the embedded default.
//
// The file format (record kinds, fields, units and the rules a catalogue must keep) is
// described once, in the README's "The catalogue file"; the reader that enforces it is
// CatalogueReader.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/PrjBase.h"
#include "hostref/Agreement.h"
#include "hostref/CatalogueImage.h"
#include "hostref/ProjectedRecords.h"

// Every record of a catalogue as the host hands it out, read from a checked image where it
// lies. Each table of host records is made from the image's rows when first asked for, and
// the projected records one by one (see ProjectedRecords), so that starting costs nothing
// and converting one file pays for the few tables it needs. Safe to call from several
// threads.
struct PrjBase::Contents {
  // The contents read from rows, which storage keeps (null for the embedded image, which
  // lives as long as the library).
  Contents(const hostref::CatalogueImage& rows, std::shared_ptr<const void> storage);
  ~Contents();
  Contents(const Contents&) = delete;
  Contents& operator=(const Contents&) = delete;

  // Each table: the records in file order, then their aliases in file order; the same
  // sequence on every call.
  const std::vector<tagSpheroidTable>& spheroids() const;
  const std::vector<tagDatumTable>& datums() const;
  const std::vector<tagGeoCoorSysTable>& geographic() const;

  // The record with this code in its table (never an alias), or null.
  const tagSpheroidTable* spheroidByCode(int32_t code) const;
  const tagDatumTable* datumByCode(int32_t code) const;
  const tagGeoCoorSysTable* geographicByCode(int32_t code) const;
  // The record of a projection type, or null; made on the first request for that type
  // alone, and the same on every call.
  const tagPrjTypeTable* projectionTypeByCode(int32_t type) const;

  // The image row of the record with this code (never an alias), or null: what the host's
  // own lookups read, without making a table.
  const hostref::image::Spheroid* spheroidRow(int32_t code) const;
  const hostref::image::Datum* datumRow(int32_t code) const;
  const hostref::image::Geographic* geographicRow(int32_t code) const;
  // geographicRow(record.code) for a record of geographic(), reached without a search unless
  // the record is an alias.
  const hostref::image::Geographic* geographicRowOf(const tagGeoCoorSysTable& record) const;
  // The positions in geographic() of the records of a datum, in catalogue order.
  hostref::Rows<hostref::image::RowAt<hostref::image::Geographic, hostref::image::ByDatum>>
  geographicOfDatum(int32_t datumCode) const;

  // The image's names of geographic (or of projected) systems: their part of systemNames.
  const hostref::Rows<hostref::image::SystemName>& systemNamesOf(bool ofProjected) const;

  // How the values of type, a record of projectionTypeByCode(), compare.
  const hostref::TypeAgreement& agreementOf(const tagPrjTypeTable& type) const;

  // The projected records, further definitions, projected aliases and about records.
  hostref::ProjectedRecords projected;

  // The image the contents are read from, and what keeps its rows.
  const hostref::CatalogueImage image;
  const std::shared_ptr<const void> imageStorage;

 private:
  struct Tables;
  const Tables& tables() const;
  std::unique_ptr<Tables> tables_;
};

namespace hostref {

using CatalogueContents = PrjBase::Contents;

// A name as the lookups compare names written by different software: ASCII letters in lower
// case and digits, each run of other characters one space, none at the ends; a datum's
// leading "D " dropped when dropDatumPrefix ("D_WGS_1984" and "WGS 1984" compare equal).
std::string plainName(std::string_view name, bool dropDatumPrefix = false);
// The start of a datum's plain name that dropDatumPrefix drops.
inline constexpr std::string_view kPlainDatumPrefix = "d ";
// The same written into plain, whose storage is reused: a caller asking often makes no
// allocation.
void plainName(std::string_view name, std::string& plain, bool dropDatumPrefix = false);
// How plain, a plain form, orders against the plain form of name (negative, zero or
// positive, as plain < plainName(name) in the order of std::string), read as far as they
// agree: a name of any length costs no copy.
int comparePlainForm(std::string_view plain, std::string_view name);

// The datums whose name or an alias has this plain form (see plainName), in catalogue
// order.
std::vector<int32_t> datumsNamed(const CatalogueContents& contents, std::string_view plain);

// The geographic or projected systems that a name of this plain form (see plainName) names:
// catalogue systems by their names and aliases, in catalogue order, then systems the
// catalogue cannot hold by their other names; rows of contents' image.
Rows<image::SystemName> systemsNamed(const CatalogueContents& contents, std::string_view plain,
                                     bool projected);

// What the catalogue says of a system (of one without an about record: a live EPSG system
// of its record's name), or null when the catalogue has no such system.
const SystemInfo* systemInfo(const CatalogueContents& contents, int32_t code, bool projected);

// A catalogue text that breaks the format; what() reads "FILE:LINE: reason".
class CatalogueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a catalogue from its text, every record of it; sourceName names it in errors.
// Throws CatalogueError.
std::shared_ptr<const CatalogueContents> parseCatalogue(std::string_view text,
                                                        const std::string& sourceName);
// The contents of the embedded catalogue, read from the image built into the library.
std::shared_ptr<const CatalogueContents> embeddedCatalogueContents();
// Reads a catalogue file, every record of it. Throws CatalogueError, also when the file
// cannot be read.
std::shared_ptr<const CatalogueContents> readCatalogueFile(const std::string& path);
// One catalogue file: the name errors give it, and its text.
struct CatalogueText {
  std::string name;
  std::string text;
};
// The catalogue base (the embedded catalogue without one) followed by the records of
// additions, read as readCatalogueFiles reads files: for a caller that reads the files
// itself. Throws CatalogueError.
std::shared_ptr<const CatalogueContents> catalogueOfTexts(std::optional<CatalogueText> base,
                                                          std::vector<CatalogueText> additions);
// The catalogue file at base (the embedded catalogue without one) followed by the records of
// the files at additions, read as one catalogue in that order: a file may refer to the
// records before it, and a code that repeats one of theirs is a broken rule. Throws
// CatalogueError naming the file and line of the first broken rule.
std::shared_ptr<const CatalogueContents> readCatalogueFiles(
    const std::optional<std::string>& base, const std::vector<std::string>& additions);

}  // namespace hostref

// Makes contents the catalogue of PrjBase::getInstance(). A catalogue once installed is kept
// until the process ends, so that a table handed out stays the same table, and no later
// catalogue's table takes its place in memory.
void installCatalogue(std::shared_ptr<const PrjBase::Contents> contents);
// The installed catalogue, for installing it again later.
std::shared_ptr<const PrjBase::Contents> installedCatalogue();
