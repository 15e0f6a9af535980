// The reference host's catalogue: its contents, the catalogue file format that holds them,
// and the embedded default.
//
// The file holds one record a line, fields separated by one TAB; lines starting with "#"
// and blank lines are ignored; file order is catalogue order:
//   spheroid    CODE NAME SEMI_MAJOR_AXIS INVERSE_FLATTENING
//   datum       CODE NAME [SPHEROID_CODE]     (empty or absent: no spheroid)
//   geographic  CODE NAME DATUM_CODE PRIMEM_NAME PRIMEM_LONGITUDE UNIT_NAME UNIT_FACTOR
//   projection  TYPE PARAM_NAME ...           (0 to 8 names, in AddParameter order)
//   projected   CODE NAME GEOGRAPHIC_CODE TYPE UNIT_NAME UNIT_FACTOR VALUE ...
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/PrjBase.h"

// Every record of a catalogue, with indexes by code.
struct PrjBase::Contents {
  std::vector<tagSpheroidTable> spheroids;
  std::vector<tagDatumTable> datums;
  std::vector<tagGeoCoorSysTable> geographic;
  std::vector<tagPrjTypeTable> projectionTypes;
  std::vector<tagPrjCoorSysTable> projected;

  // Position of each code's record in its sequence.
  std::unordered_map<int32_t, std::size_t> spheroidAt, datumAt, geographicAt, projectionTypeAt;
  // Positions of the projected records of each geographic system and projection type, in
  // catalogue order; the key is projectedKey(geographic code, type).
  std::unordered_map<int64_t, std::vector<std::size_t>> projectedAt;

  static int64_t projectedKey(int32_t geographicCode, int32_t projectionType) {
    return (static_cast<int64_t>(geographicCode) << 32) ^ static_cast<uint32_t>(projectionType);
  }
};

namespace hostref {

using CatalogueContents = PrjBase::Contents;

// A catalogue text that breaks the format; what() reads "FILE:LINE: reason".
class CatalogueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a catalogue from its text; sourceName names it in errors. Throws CatalogueError.
std::unique_ptr<const CatalogueContents> parseCatalogue(std::string_view text,
                                                        const std::string& sourceName);
// Reads a catalogue file. Throws CatalogueError, also when the file cannot be read.
std::unique_ptr<const CatalogueContents> readCatalogueFile(const std::string& path);
// The catalogue built into the library.
std::string_view embeddedCatalogueText() noexcept;

}  // namespace hostref

// Makes contents the catalogue of PrjBase::getInstance(). Records obtained earlier stay
// valid only until the next install.
void installCatalogue(std::unique_ptr<const PrjBase::Contents> contents);
